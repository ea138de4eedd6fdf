// Vertex stage of every canvas program: target pixels (top-left origin) to
// clip space; the position and the coordinate pair pass to the fragment
// stage, and for PLAIN_COLOUR the vertex's colour and stroke multiplier,
// for STRAIGHT_FRACTION the gradient's unclamped fraction at the vertex.
uniform vec2 viewSize;
attribute vec2 vertex;
attribute vec2 tcoord;
varying vec2 ftcoord;
varying vec2 fpos;
#ifdef PLAIN_COLOUR
attribute vec4 colour;
attribute float strokeMultiplier;
varying vec4 fcolour;
varying float fstrokeMult;
#endif
#ifdef STRAIGHT_FRACTION
attribute float fraction;
varying float ffraction;
#endif

void main(void) {
    ftcoord = tcoord;
    fpos = vertex;
#ifdef PLAIN_COLOUR
    fcolour = colour;
    fstrokeMult = strokeMultiplier;
#endif
#ifdef STRAIGHT_FRACTION
    ffraction = fraction;
#endif
    gl_Position = vec4(2.0 * vertex.x / viewSize.x - 1.0, 1.0 - 2.0 * vertex.y / viewSize.y, 0.0, 1.0);
}

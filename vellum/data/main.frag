// Fragment stage of every canvas program. SELECT_SHADER picks the colour
// computation at compile time; EDGE_AA and ENABLE_GLYPH_TEXTURE add the
// stroke coverage and the glyph texture. NO_STROKE_DISCARD leaves out the
// discard where no fragment of a draw can fall below its stroke threshold,
// so that the software renderer can test the stencil before shading;
// NO_SCISSOR leaves out the scissor mask where there is no scissor (the
// mask is then exactly 1); PLAIN_COLOUR takes a colour paint's colour and
// the stroke multiplier from the vertices, so draws of any colour share
// one program and its uniforms; STRAIGHT_FRACTION takes a gradient's
// fraction, affine over the draw, from the vertices.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

#define UNIFORMARRAY_SIZE 14
uniform vec4 frag[UNIFORMARRAY_SIZE];
uniform sampler2D tex;
#ifdef ENABLE_GLYPH_TEXTURE
uniform sampler2D glyphtex;
#endif
varying vec2 ftcoord;
varying vec2 fpos;
#ifdef PLAIN_COLOUR
varying vec4 fcolour;
varying float fstrokeMult;
#endif
#ifdef STRAIGHT_FRACTION
varying float ffraction;
#endif

#define scissorMat mat3(frag[0].xyz, frag[1].xyz, frag[2].xyz)
#define paintMat mat3(frag[3].xyz, frag[4].xyz, frag[5].xyz)
#define innerCol frag[6]
#define outerCol frag[7]
#define scissorExt frag[8].xy
#define scissorScale frag[8].zw
#define extent frag[9].xy
#define radius frag[9].z
#define feather frag[9].w
#ifdef PLAIN_COLOUR
#define strokeMult fstrokeMult
#else
#define strokeMult frag[10].x
#endif
#define strokeThr frag[10].y
#define texType int(frag[10].z)
#define glyphTextureType int(frag[11].x)
#define imageBlurFilterDirection frag[11].yz
#define imageBlurFilterSigma frag[11].w
#define imageBlurFilterCoeff frag[12].xyz
#define TAU 6.28318530717958647692528676655900577

float sdroundrect(vec2 pt, vec2 ext, float rad) {
    vec2 ext2 = ext - vec2(rad, rad);
    vec2 d = abs(pt) - ext2;
    return min(max(d.x, d.y), 0.0) + length(max(d, 0.0)) - rad;
}

float scissorMask(vec2 p) {
    vec2 sc = abs((scissorMat * vec3(p, 1.0)).xy) - scissorExt;
    sc = vec2(0.5, 0.5) - sc * scissorScale;
    return clamp(sc.x, 0.0, 1.0) * clamp(sc.y, 0.0, 1.0);
}

#ifdef EDGE_AA
float strokeMask() {
    return min(1.0, (1.0 - abs(ftcoord.x * 2.0 - 1.0)) * strokeMult) * min(1.0, ftcoord.y);
}
#endif

vec4 fixTexture(vec4 c) {
    if (texType == 1) c = vec4(c.xyz * c.w, c.w);
    if (texType == 2) c = vec4(c.x);
    return c;
}

float boxFraction() {
    vec2 pt = (paintMat * vec3(fpos, 1.0)).xy;
    return clamp((sdroundrect(pt, extent, radius) + feather * 0.5) / feather, 0.0, 1.0);
}

#ifdef STRAIGHT_FRACTION
float gradientFraction() { return clamp(ffraction, 0.0, 1.0); }
#else
float gradientFraction() { return boxFraction(); }
#endif

float conicFraction() {
    vec2 pt = (paintMat * vec3(fpos, 1.0)).xy;
    return 0.5 - atan(pt.x, pt.y) / TAU;
}

void main(void) {
    vec4 result;
#if SELECT_SHADER == 0
    result = mix(innerCol, outerCol, gradientFraction());
#elif SELECT_SHADER == 3
    result = texture2D(tex, vec2(gradientFraction(), 0.0));
#elif SELECT_SHADER == 1
    vec2 pt = (paintMat * vec3(fpos, 1.0)).xy / extent;
    result = fixTexture(texture2D(tex, pt)) * innerCol;
#elif SELECT_SHADER == 5 && defined(PLAIN_COLOUR)
    result = fcolour;
#elif SELECT_SHADER == 5
    result = innerCol;
#elif SELECT_SHADER == 6
    result = fixTexture(texture2D(tex, ftcoord)) * innerCol;
#elif SELECT_SHADER == 2
    result = vec4(1.0, 1.0, 1.0, 1.0);
#elif SELECT_SHADER == 4
    float n = ceil(1.5 * imageBlurFilterSigma);
    vec3 k = imageBlurFilterCoeff;
    vec2 dir = imageBlurFilterDirection;
    vec4 sum = texture2D(tex, fpos / extent) * k.x;
    float weight = k.x;
    k.xy = k.xy * k.yz;
    for (int i = 1; i <= 12; i++) {
        if (float(i) >= n) break;
        float fi = float(i);
        sum += (texture2D(tex, (fpos - fi * dir) / extent) + texture2D(tex, (fpos + fi * dir) / extent)) * k.x;
        weight += 2.0 * k.x;
        k.xy = k.xy * k.yz;
    }
    result = fixTexture(sum / weight);
#elif SELECT_SHADER == 8
    result = mix(innerCol, outerCol, conicFraction());
#elif SELECT_SHADER == 9
    result = texture2D(tex, vec2(conicFraction(), 0.0));
#else
#error unknown shader type
#endif

#if SELECT_SHADER == 6
    gl_FragColor = result;
#else
#ifdef EDGE_AA
    float strokeAlpha = strokeMask();
#ifndef NO_STROKE_DISCARD
    if (strokeAlpha < strokeThr) discard;
#endif
#else
    float strokeAlpha = 1.0;
#endif
#ifdef NO_SCISSOR
    float scissor = 1.0;
#else
    float scissor = scissorMask(fpos);
#endif
#ifdef ENABLE_GLYPH_TEXTURE
    vec4 g = texture2D(glyphtex, ftcoord);
    if (glyphTextureType == 1) {
        g = vec4(g.x);
    } else {
        result = vec4(1.0, 1.0, 1.0, 1.0);
        g = vec4(g.xyz * g.w, g.w);
    }
    gl_FragColor = result * g * scissor;
#elif SELECT_SHADER == 2 || SELECT_SHADER == 4
    gl_FragColor = result;
#elif defined(NO_SCISSOR)
    gl_FragColor = result * strokeAlpha;
#else
    gl_FragColor = result * strokeAlpha * scissor;
#endif
#endif
}

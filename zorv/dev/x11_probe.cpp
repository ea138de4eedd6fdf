// A small helper for the test that plays the game on an X server: asks a
// window to close the way a window manager's close button does, and takes a
// window's picture as a PNG.
//
//   zorv-x11-probe close WINDOW
//   zorv-x11-probe shot WINDOW FILE.png
//   zorv-x11-probe fullscreen WINDOW     (prints 1 when the window covers the screen, else 0)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "zorv-x11-probe: %s\n", message.c_str());
    return 1;
}

int close_window(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

bool write_png(const std::string& path, unsigned width, unsigned height, const std::vector<unsigned char>& rgb) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < height; ++y) {
        png_write_row(png, const_cast<unsigned char*>(rgb.data()) + static_cast<std::size_t>(y) * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// The window's picture as the screen shows it: read from the root window, so
// that a window reaching past the screen's edge (or framed by a window
// manager) still gives the part the player sees.
int shot(Display* display, Window window, const std::string& path) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return fail("no such window");
    const Window root = RootWindowOfScreen(attributes.screen);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + attributes.width, WidthOfScreen(attributes.screen));
    const int bottom = std::min(y + attributes.height, HeightOfScreen(attributes.screen));
    if (right <= left || bottom <= top) return fail("the window is off the screen");
    const auto width = static_cast<unsigned>(right - left);
    const auto height = static_cast<unsigned>(bottom - top);
    XImage* image = XGetImage(display, root, left, top, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return fail("cannot read the window's pixels");
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            unsigned char* out = rgb.data() + (static_cast<std::size_t>(row) * width + column) * 3;
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return write_png(path, width, height, rgb) ? 0 : fail("cannot write " + path);
}

int fullscreen(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return fail("no such window");
    const Screen* screen = attributes.screen;
    const bool covers = attributes.width == WidthOfScreen(screen) && attributes.height == HeightOfScreen(screen);
    std::printf("%d\n", covers ? 1 : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: zorv-x11-probe close|shot|fullscreen WINDOW [FILE.png]");
    const std::string command = argv[1];
    const Window window = std::strtoul(argv[2], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return fail("cannot open the display");
    int result = 1;
    if (command == "close") {
        result = close_window(display, window);
    } else if (command == "shot" && argc == 4) {
        result = shot(display, window, argv[3]);
    } else if (command == "fullscreen") {
        result = fullscreen(display, window);
    } else {
        result = fail("unknown command " + command);
    }
    XCloseDisplay(display);
    return result;
}

// A small helper for the test that plays the game on an X server: asks a
// window to close the way a window manager's close button does, takes a
// window's picture as a PNG, and waits until a part of the window looks like
// the same part of a reference picture (or no longer does), so that a script
// driving the keys follows the screens at whatever speed the frames come.
//
//   zorv-x11-probe close WINDOW
//   zorv-x11-probe shot WINDOW FILE.png
//   zorv-x11-probe fullscreen WINDOW     (prints 1 when the window covers the screen, else 0)
//   zorv-x11-probe look WINDOW REF.png X Y W H SECONDS [--differs] [SHOT.png]
//       polls the window until its rectangle (X, Y, W, H) is within the
//       tolerance of the reference's rectangle and no transition wipe covers
//       the screen's edges (with --differs: until the rectangle is not
//       alike), in two grabs in a row; exits 0 then, 1 after SECONDS.
//       SHOT.png gets the last picture either way; the last distance is
//       printed on standard error.
//   zorv-x11-probe compare A.png B.png X Y W H
//       prints the distance between the two pictures' rectangles.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scalars/file.hpp"

namespace {

// Mean difference per channel (0 to 255) under which two rectangles count as
// the same: well above what the drifting dots, a swaying figure or the
// renderer's rounding change, well below what another screen changes.
constexpr double ALIKE = 14.0;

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

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

// Encoded first and put under its name only when whole.
bool write_png(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgb.data(), 0, nullptr) == 0) return false;
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgb.data(), 0, nullptr) == 0) return false;
    bytes.resize(size);
    return scalars::file::replace(path, bytes, scalars::file::Durability::Written).has_value();
}

// Any PNG as 8-bit RGB (alpha dropped, palettes and grey widened).
std::optional<Picture> read_png(const std::string& path) {
    const auto bytes = scalars::file::read(path, scalars::file::Limit{256});
    if (!bytes) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes->data(), bytes->size()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture picture{image.width, image.height, std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// The window's picture as the screen shows it: read from the root window, so
// that a window reaching past the screen's edge (or framed by a window
// manager) still gives the part the player sees.
std::optional<Picture> grab(Display* display, Window window, std::string& why) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        why = "no such window";
        return std::nullopt;
    }
    const Window root = RootWindowOfScreen(attributes.screen);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + attributes.width, WidthOfScreen(attributes.screen));
    const int bottom = std::min(y + attributes.height, HeightOfScreen(attributes.screen));
    if (right <= left || bottom <= top) {
        why = "the window is off the screen";
        return std::nullopt;
    }
    Picture picture{static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), {}};
    XImage* image = XGetImage(display, root, left, top, picture.width, picture.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        why = "cannot read the window's pixels";
        return std::nullopt;
    }
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (unsigned row = 0; row < picture.height; ++row) {
        for (unsigned column = 0; column < picture.width; ++column) {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            unsigned char* out = picture.rgb.data() + (static_cast<std::size_t>(row) * picture.width + column) * 3;
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}

int shot(Display* display, Window window, const std::string& path) {
    std::string why;
    const auto picture = grab(display, window, why);
    if (!picture) return fail(why);
    return write_png(path, *picture) ? 0 : fail("cannot write " + path);
}

int fullscreen(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return fail("no such window");
    const Screen* screen = attributes.screen;
    const bool covers = attributes.width == WidthOfScreen(screen) && attributes.height == HeightOfScreen(screen);
    std::printf("%d\n", covers ? 1 : 0);
    return 0;
}

struct Rect {
    unsigned x = 0;
    unsigned y = 0;
    unsigned w = 0;
    unsigned h = 0;
};

bool inside(const Rect& r, const Picture& p) { return r.w > 0 && r.h > 0 && r.x + r.w <= p.width && r.y + r.h <= p.height; }

// Mean absolute difference per channel over the rectangle of both pictures.
double distance(const Picture& a, const Picture& b, const Rect& r) {
    std::uint64_t sum = 0;
    for (unsigned y = r.y; y < r.y + r.h; ++y) {
        const std::size_t ra = (static_cast<std::size_t>(y) * a.width + r.x) * 3;
        const std::size_t rb = (static_cast<std::size_t>(y) * b.width + r.x) * 3;
        for (std::size_t i = 0; i < static_cast<std::size_t>(r.w) * 3; ++i) {
            sum += static_cast<std::uint64_t>(std::abs(int{a.rgb[ra + i]} - int{b.rgb[rb + i]}));
        }
    }
    return static_cast<double>(sum) / (static_cast<double>(r.w) * r.h * 3.0);
}

// The transition wipe closes in from the screen's left and right edges in
// one solid colour; while it runs, menus ignore their keys.
constexpr std::array<int, 3> WIPE{14, 10, 30};

bool wipe_at_edges(const Picture& p) {
    if (p.width < 64) return false;
    std::size_t wiped = 0;
    for (unsigned x : {p.width / 80, p.width - 1 - p.width / 80}) {
        for (unsigned y = 0; y < p.height; ++y) {
            const unsigned char* px = p.rgb.data() + (static_cast<std::size_t>(y) * p.width + x) * 3;
            bool same = true;
            for (std::size_t c = 0; c < 3; ++c) same = same && std::abs(int{px[c]} - WIPE[c]) <= 2;
            wiped += same ? 1 : 0;
        }
    }
    return wiped * 4 > static_cast<std::size_t>(p.height) * 2;
}

int look(Display* display, Window window, char** args, int count) {
    if (count < 6) return fail("look needs REF.png X Y W H SECONDS");
    const auto reference = read_png(args[0]);
    if (!reference) return fail(std::string("cannot read ") + args[0]);
    const Rect rect{static_cast<unsigned>(std::strtoul(args[1], nullptr, 10)),
                    static_cast<unsigned>(std::strtoul(args[2], nullptr, 10)),
                    static_cast<unsigned>(std::strtoul(args[3], nullptr, 10)),
                    static_cast<unsigned>(std::strtoul(args[4], nullptr, 10))};
    if (!inside(rect, *reference)) return fail("the rectangle is not inside the reference picture");
    const double seconds = std::strtod(args[5], nullptr);
    bool differs = false;
    std::string keep;
    for (int i = 6; i < count; ++i) {
        if (std::string(args[i]) == "--differs") {
            differs = true;
        } else {
            keep = args[i];
        }
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::optional<Picture> last;
    double seen = -1.0;
    bool found = false;
    // A grab can catch a frame half written to the window, so the answer
    // must hold in two grabs in a row.
    int in_a_row = 0;
    while (true) {
        std::string why;
        last = grab(display, window, why);
        if (!last) return fail(why);
        if (!inside(rect, *last)) return fail("the rectangle is not inside the window");
        seen = distance(*last, *reference, rect);
        const bool alike = seen <= ALIKE;
        in_a_row = (differs ? !alike : alike && !wipe_at_edges(*last)) ? in_a_row + 1 : 0;
        if (in_a_row == 2) {
            found = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::fprintf(stderr, "zorv-x11-probe: distance %.1f\n", seen);
    if (!keep.empty() && !write_png(keep, *last)) return fail("cannot write " + keep);
    return found ? 0 : 1;
}

// Prints the distance between two pictures' rectangles: how a script's
// rectangles and the tolerance are chosen.
int compare(char** args) {
    const auto a = read_png(args[0]);
    const auto b = read_png(args[1]);
    if (!a || !b) return fail("cannot read both pictures");
    const Rect rect{static_cast<unsigned>(std::strtoul(args[2], nullptr, 10)),
                    static_cast<unsigned>(std::strtoul(args[3], nullptr, 10)),
                    static_cast<unsigned>(std::strtoul(args[4], nullptr, 10)),
                    static_cast<unsigned>(std::strtoul(args[5], nullptr, 10))};
    if (!inside(rect, *a) || !inside(rect, *b)) return fail("the rectangle is not inside both pictures");
    std::printf("%.1f\n", distance(*a, *b, rect));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: zorv-x11-probe close|shot|fullscreen|look WINDOW [...] | compare A.png B.png X Y W H");
    if (std::string(argv[1]) == "compare") {
        return argc == 8 ? compare(argv + 2) : fail("compare needs A.png B.png X Y W H");
    }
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
    } else if (command == "look") {
        result = look(display, window, argv + 3, argc - 3);
    } else {
        result = fail("unknown command " + command);
    }
    XCloseDisplay(display);
    return result;
}

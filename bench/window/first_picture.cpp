// Time from starting a program to its first settled picture in a window, as
// the X server shows it (the same for every program, whatever its toolkit):
//   first_picture [--settle MS] [--rest FROM_MS] [--shot FILE.png] -- COMMAND [ARGS...]
// The program's new top-level window is read back every few milliseconds;
// once it shows more than one colour, reading goes on for MS (default 1000)
// and the first picture is the earliest read equal to the last one. Prints
// "first_picture_ms N"; with --rest, also "rest_cores C": the CPU time of all
// the program's threads from FROM_MS after the first picture to the end, per
// second of wall time (reads then slow to one a second, so as not to wake
// the X server). --shot writes the last read. Then ends the program. Exit
// status 1 when no window showed a picture within 20 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct Read {
    double ms;
    uint64_t hash;
};

// FNV-1a over the pixels; uniform tells whether every pixel is the first one's.
uint64_t HashImage(XImage* img, bool* uniform) {
    uint64_t h = 1469598103934665603ull;
    const unsigned long first = XGetPixel(img, 0, 0);
    *uniform = true;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            if (p != first) *uniform = false;
            h = (h ^ (p & 0xffffff)) * 1099511628211ull;
        }
    return h;
}

bool WritePng(const char* path, XImage* img) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> row(static_cast<size_t>(img->width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img->width, img->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            row[x * 3] = static_cast<unsigned char>((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
            row[x * 3 + 1] = static_cast<unsigned char>((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
            row[x * 3 + 2] = static_cast<unsigned char>((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// The largest viewable top-level window that was not there before.
Window NewWindow(Display* dpy, const std::set<Window>& before) {
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr, best = 0;
    unsigned count = 0;
    long bestArea = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count; ++i) {
        if (before.count(children[i])) continue;
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
        const long area = static_cast<long>(a.width) * a.height;
        if (a.width >= 64 && a.height >= 64 && area > bestArea) {
            bestArea = area;
            best = children[i];
        }
    }
    if (children) XFree(children);
    return best;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// User plus system CPU of a process (all its threads), in seconds.
double ProcessCpuSeconds(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char buf[1024] = {0};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* p = std::strrchr(buf, ')');  // the name may hold spaces
    if (!p) return -1;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
    return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

}  // namespace

int main(int argc, char** argv) {
    double settleMs = 1000, restFromMs = -1;
    const char* shot = nullptr;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (!std::strcmp(argv[at], "--settle") && at + 1 < argc) settleMs = std::atof(argv[++at]);
        else if (!std::strcmp(argv[at], "--shot") && at + 1 < argc) shot = argv[++at];
        else if (!std::strcmp(argv[at], "--rest") && at + 1 < argc) restFromMs = std::atof(argv[++at]);
        else {
            std::fprintf(
                stderr, "usage: first_picture [--settle MS] [--rest FROM_MS] [--shot FILE.png] -- COMMAND [ARGS...]\n");
            return 2;
        }
    }
    if (at + 1 >= argc) {
        std::fprintf(stderr, "first_picture: no command\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "first_picture: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);  // a window may go away between listing and reading
    std::set<Window> before;
    {
        Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(dpy, root, &root, &parent, &children, &count))
            for (unsigned i = 0; i < count; ++i) before.insert(children[i]);
        if (children) XFree(children);
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[at + 1], argv + at + 1);
        std::perror("first_picture: exec");
        _exit(127);
    }
    std::vector<Read> reads;
    double pictureSince = -1;
    XImage* last = nullptr;
    Window win = 0;
    double restCpu = -1, restWall = 0, restCores = -1;
    while (NowMs() - start < 20000 + settleMs) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) break;
        if (!win) win = NewWindow(dpy, before);
        if (win) {
            XWindowAttributes a;
            XImage* img = XGetWindowAttributes(dpy, win, &a) && a.map_state == IsViewable
                              ? XGetImage(dpy, win, 0, 0, a.width, a.height, AllPlanes, ZPixmap)
                              : nullptr;
            const double now = NowMs() - start;
            if (img) {
                bool uniform = true;
                reads.push_back(Read{now, HashImage(img, &uniform)});
                if (!uniform && pictureSince < 0) pictureSince = now;
                if (last) XDestroyImage(last);
                last = img;
            }
            if (restFromMs >= 0 && restCpu < 0 && pictureSince >= 0 && now - pictureSince >= restFromMs) {
                restCpu = ProcessCpuSeconds(child);
                restWall = NowMs();
            }
            if (pictureSince >= 0 && now - pictureSince >= settleMs) {
                if (restCpu >= 0) restCores = (ProcessCpuSeconds(child) - restCpu) / ((NowMs() - restWall) / 1000);
                break;
            }
        }
        usleep(restCpu >= 0 ? 1000000 : 2000);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (pictureSince < 0 || reads.empty()) {
        std::fprintf(stderr, "first_picture: no picture within 20 s\n");
        return 1;
    }
    double first = reads.back().ms;
    for (const Read& r : reads)
        if (r.hash == reads.back().hash) {
            first = r.ms;
            break;
        }
    std::printf("first_picture_ms %.1f\n", first);
    if (restFromMs >= 0) std::printf("rest_cores %.4f\n", restCores);
    if (shot && last && !WritePng(shot, last)) std::fprintf(stderr, "first_picture: cannot write %s\n", shot);
    if (last) XDestroyImage(last);
    XCloseDisplay(dpy);
    return 0;
}

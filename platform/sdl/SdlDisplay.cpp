#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <fmt/format.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/io/Log.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"

namespace pomelu {

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

namespace {

// The OpenGL renderer string of the current context of an OpenGL renderer; empty for any other.
std::string GlRendererOf(const SDL_RendererInfo& info) {
    const std::string_view name = info.name ? info.name : "";
    if (!name.starts_with("opengl") || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The OpenGL renderer string SDL's OpenGL renderer would get here, asked in a child process so that the
// GL library (a software rasteriser brings tens of MB of its own) never loads into this one. Empty when
// there is no OpenGL renderer or the child does not answer within a few seconds.
std::string ProbeGlRenderer() {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        std::string name;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            SDL_RendererInfo info{};
            if (r && SDL_GetRendererInfo(r, &info) == 0) name = GlRendererOf(info);
        }
        if (!name.empty()) (void)!::write(fds[1], name.data(), name.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    bool finished = false;
    for (int waited = 0; waited < 3000 && !finished;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            waited += 100;
            continue;
        }
        char buf[256];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) out.append(buf, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR) finished = true;
    }
    ::close(fds[0]);
    if (!finished) {
        ::kill(pid, SIGKILL);
        out.clear();
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return out;
}

}  // namespace

SdlDisplay::SdlDisplay() = default;

SdlDisplay::~SdlDisplay() {
    offscreen_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_Quit();
}

bool SdlDisplay::Fail(Log& log, const char* what) {
    log.Error(fmt::format("[App] {}: {}", what, SDL_GetError()));
    return false;
}

bool SdlDisplay::OpenHeadless(int width, int height, bool drawing, Log& log) {
    options_.width = width;
    options_.height = height;
    // Events only, so SIGTERM still arrives as a quit.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return Fail(log, "SDL 初始化失败");
    initialised_ = true;
    if (!drawing) return true;
    // Drawing without a display: SDL's offscreen driver when present, and a software renderer into a
    // surface either way.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        log.Info(std::string("[App] 无离屏视频驱动，使用软件渲染: ") + SDL_GetError());
    offscreen_ = std::make_unique<SdlSurfaceTarget>(width, height);
    if (!offscreen_->ok()) return Fail(log, "无法创建软件渲染器");
    return true;
}

bool SdlDisplay::OpenWindow(const WindowOptions& options, Log& log) {
    options_ = options;
    // OpenGL on a software rasteriser (a virtual display, a machine without a GPU driver) draws every
    // frame on the processor through a GL pipeline and its threads: SDL's software renderer is cheaper.
    // Asked before this process touches OpenGL; SDL_RENDER_DRIVER, when set, has the last word.
    std::string softwareGl;
    if (!SDL_getenv("SDL_RENDER_DRIVER"))
        if (std::string gl = ProbeGlRenderer(); IsSoftwareGlRenderer(gl)) softwareGl = std::move(gl);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(log, "SDL 初始化失败");
    initialised_ = true;
    // The size asked for, as far as the screen's usable area allows (never below the minimum).
    int w = std::max(options.width, options.minWidth), h = std::max(options.height, options.minHeight);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const int fw = std::max(std::min(w, usable.w), options.minWidth);
        const int fh = std::max(std::min(h, usable.h), options.minHeight);
        if (fw != w || fh != h)
            log.Info(fmt::format("[App] 窗口 {}x{} 超出屏幕可用区域 {}x{}，改为 {}x{}", w, h, usable.w, usable.h, fw, fh));
        w = fw;
        h = fh;
    }
    options_.width = w;
    options_.height = h;
    auto makeWindow = [&] {
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ && options.minWidth > 0 && options.minHeight > 0)
            SDL_SetWindowMinimumSize(window_, options.minWidth, options.minHeight);
        return window_ != nullptr;
    };
    if (!makeWindow()) return Fail(log, "无法创建窗口");
    // A software renderer shows its frames through the window system directly; drawing them through
    // a GL texture instead costs a software GL's threads and about 90 MB where no GPU is present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!softwareGl.empty()) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_) log.Info(fmt::format("[App] OpenGL 是软件光栅化 ({})，改用 SDL 软件渲染", softwareGl));
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log.Warning(std::string("[App] 无硬件渲染器，改用软件渲染: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return Fail(log, "无法创建渲染器");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // The same check on the renderer made here, for when the probe could not tell.
    if (const std::string gl = GlRendererOf(info); IsSoftwareGlRenderer(gl)) {
        // A new window without OpenGL, so the GL library and its rasteriser are let go as well.
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        if (!makeWindow()) return Fail(log, "无法创建窗口");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_) {
            log.Info(fmt::format("[App] OpenGL 是软件光栅化 ({})，改用 SDL 软件渲染", gl));
        } else {
            log.Warning(std::string("[App] 无法改用软件渲染，继续使用 OpenGL: ") + SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (!renderer_) return Fail(log, "无法创建渲染器");
        SDL_GetRendererInfo(renderer_, &info);
    }
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    log.Info(fmt::format("[App] 渲染器: {}{}", info.name ? info.name : "?", vsync_ ? " (vsync)" : ""));
    return true;
}

std::unique_ptr<RenderBackend> SdlDisplay::MakeRenderBackend(std::shared_ptr<SdlFonts> fonts, FrameRule frame) const {
    if (renderer_) {
        auto backend = std::make_unique<SdlRenderBackend>(renderer_, std::move(fonts));
        // Software drawing goes into the window's own picture, which stays between frames.
        backend->SetPartialRedraw(software_);
        backend->SetFrameRule(std::move(frame));
        return backend;
    }
    if (offscreen_ && offscreen_->ok()) {
        auto backend = offscreen_->MakeBackend(std::move(fonts));
        if (backend) backend->SetFrameRule(std::move(frame));
        return backend;
    }
    return nullptr;
}

std::pair<int, int> SdlDisplay::PointSize() const {
    if (!window_) return {options_.width, options_.height};
    int w = options_.width, h = options_.height;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

std::pair<int, int> SdlDisplay::WindowSize() const {
    const auto points = PointSize();
    if (!renderer_) return points;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return points;
    return {w, h};
}

void SdlDisplay::Poll(const std::function<void(const DisplayEvent&)>& fn) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        DisplayEvent out;
        switch (e.type) {
        case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_KEYDOWN:
        case SDL_TEXTINPUT: case SDL_TEXTEDITING: case SDL_WINDOWEVENT:
            out.activity = true;
            break;
        default: break;
        }
        out.input = TranslateSdlEvent(e);
        if (out.input && renderer_) ToDrawablePixels(*out.input, PointSize(), WindowSize());
        if (e.type == SDL_QUIT) {
            out.kind = DisplayEvent::Kind::Quit;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: out.kind = DisplayEvent::Kind::Minimized; break;
            case SDL_WINDOWEVENT_RESTORED: out.kind = DisplayEvent::Kind::Restored; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = DisplayEvent::Kind::FocusGained; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = DisplayEvent::Kind::FocusLost; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: out.kind = DisplayEvent::Kind::Exposed; break;
            default: break;
            }
        }
        if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);  // the event owns its text
        fn(out);
    }
}

void SdlDisplay::WaitForEvent(int timeoutMs) {
    if (timeoutMs <= 0) return;
    SDL_WaitEventTimeout(nullptr, timeoutMs);  // the event stays queued for the next Poll
}

}  // namespace pomelu

// The cheapest frame a window can have on this machine: an SDL window with an
// OpenGL 3.3 core context that only clears and swaps. Its CPU per frame is
// the floor the game's own frames are measured against, under the same
// display and driver:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tools/gl_floor/gl_floor [seconds]
//
// It prints the whole process's CPU time per frame (every thread, the
// driver's too): mean, p50 and p99.

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Every thread of the process, the driver's too, as the game's
// --frame-stats counts it.
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;

    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const Clock::time_point start = Clock::now();
    Clock::time_point next = start;
    std::vector<double> perFrame;
    double lastCpu = ProcessCpuSeconds();
    const double cpuStart = lastCpu;
    long frames = 0;
    bool quit = false;
    while (!quit && Clock::now() - start < std::chrono::duration<double>(seconds)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
        glViewport(0, 0, 1280, 720);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        ++frames;
        // Xvfb gives no vsync: pace to 60 fps the way the game does.
        next += period;
        std::this_thread::sleep_until(next);
        double cpu = ProcessCpuSeconds();
        perFrame.push_back(cpu - lastCpu);
        lastCpu = cpu;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "FLOOR: %ld frames in %.1f s (%.1f fps, vsync %s), process cpu per frame mean %.2f ms, "
        "p50 %.2f ms, p99 %.2f ms\n",
        frames, wall, static_cast<double>(frames) / wall, vsync ? "on" : "off",
        (ProcessCpuSeconds() - cpuStart) / static_cast<double>(frames) * 1000.0,
        Percentile(perFrame, 50) * 1000.0, Percentile(perFrame, 99) * 1000.0);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

/*
 * Opens a hidden window with a graphics context, clears one frame and reads a pixel of it back,
 * and returns 0 only if the clear shows in that pixel.
 */
#include "plain/BareStart.h"

#include <GLES3/gl31.h>
#include <SDL.h>

#include <csignal>
#include <cstdio>

namespace bench {

int BareStart() {
    // It quits by itself once it has drawn, as the game quits when asked; a request to quit changes nothing.
    std::signal(SIGTERM, SIG_IGN);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;

    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // The blue of 0.3 reads back as about 77 of 255. The pixel starts at zero, so a read that
    // writes nothing counts as not cleared.
    glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glFinish();
    SDL_GL_SwapWindow(window);
    const bool cleared = pixel[2] > 0;

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::fputs(cleared ? "ready\n" : "the bare frame was not cleared\n", stderr);
    return cleared ? 0 : 1;
}

}  // namespace bench

/*
 * Tracks the newest application in one pointer; destroying an older one leaves that pointer alone.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* s_shared = nullptr;
}

Application::Application() { s_shared = this; }

Application::~Application()
{
    if (s_shared == this)
        s_shared = nullptr;
}

Application* Application::sharedApplication() { return s_shared; }

} // namespace engine

/*
 * Holds one current application pointer and the last requested surface attributes in file-level
 * variables; the attributes are plain data that outlive the objects, so a new application starts
 * with the previous request until it makes its own.
 */
#include "platform/Application.h"

namespace engine {
namespace {

Application* currentApplication = nullptr;
Application::GLContextAttrs requestedAttrs;

}  // namespace

Application::Application() {
    Application* previous = currentApplication;
    currentApplication = this;
    // Deleted only after the pointer moved on, so the old destructor finds another instance there
    // and leaves it alone.
    delete previous;
}

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

void Application::destroyInstance() {
    Application* app = currentApplication;
    currentApplication = nullptr;
    delete app;
}

void Application::initGLContextAttrs() { setGLContextAttrs(GLContextAttrs()); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { requestedAttrs = attrs; }

Application::GLContextAttrs Application::getGLContextAttrs() { return requestedAttrs; }

}  // namespace engine

#pragma once

// Private to the desktop layer: include only from .cpp files, after every Qt
// header, since the X headers define macros such as None and Bool.
#ifdef ZUMREK_HAVE_XRANDR

#include <QGuiApplication>
#include <QLatin1String>

#include <X11/Xlib.h>

namespace desktop::x11 {

// Only an X11 session has a display whose modes or keyboard groups may be
// changed; Wayland and the offscreen platform are left alone.
inline bool onX11()
{
    return qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb");
}

// A connection of our own to the X server Qt uses, open only on X11.
class Connection final
{
public:
    Connection() : m_dpy(onX11() ? XOpenDisplay(nullptr) : nullptr) {}
    ~Connection()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Display *get() const { return m_dpy; }

private:
    Display *m_dpy = nullptr;
};

inline int g_trappedErrors = 0;

inline int trapXError(Display *, XErrorEvent *)
{
    ++g_trappedErrors;
    return 0;
}

// X reports a refused request later and the default handler would end the
// process; errors are counted here instead while a change is made.
class ErrorTrap final
{
public:
    explicit ErrorTrap(Display *dpy) : m_dpy(dpy)
    {
        XSync(m_dpy, False);
        g_trappedErrors = 0;
        m_previous = XSetErrorHandler(trapXError);
    }
    ~ErrorTrap()
    {
        XSync(m_dpy, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    bool failed()
    {
        XSync(m_dpy, False);
        return g_trappedErrors > 0;
    }

private:
    Display *m_dpy = nullptr;
    XErrorHandler m_previous = nullptr;
};

} // namespace desktop::x11

#endif

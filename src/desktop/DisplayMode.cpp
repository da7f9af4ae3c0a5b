/*
 * Switches the primary X output's mode through RandR and can put back the exact configuration in
 * use before the first switch. Each public call builds a short-lived RandrSession, which opens its
 * own X connection, requires RandR 1.3, and picks the primary output, or else the first connected
 * output, whose CRTC is active. apply() and restore() both go through setCrtc(), which resizes the
 * X screen around every active CRTC while holding a server grab. The first successful apply()
 * snapshots the CRTC and screen size into m_saved; restore() replays that snapshot and clears it.
 * The fake switcher only records calls and returns preset answers.
 */
#include "desktop/DisplayMode.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>

#ifdef ZUMREK_HAVE_XRANDR
#include "desktop/X11Connection.h"

#include <X11/extensions/Xrandr.h>
#endif

namespace desktop {

#ifdef ZUMREK_HAVE_XRANDR

// Everything setCrtc() needs to put a CRTC back: its mode, position, rotation and outputs, plus
// the screen size at that time so a restore can grow the screen back to it.
struct XRandrDisplayModeSwitcher::SavedMode
{
    RRCrtc crtc = None;
    RRMode mode = None;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
    int screenWidth = 0;
    int screenHeight = 0;
};

namespace {

using x11::ErrorTrap;

// A quarter turn either way swaps width and height on screen.
bool swapsAxes(Rotation rotation)
{
    return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
}

// One connection to the X server with the primary output and its CRTC.
class RandrSession final
{
public:
    RandrSession()
    {
        m_dpy = m_connection.get();
        if (!m_dpy)
            return;
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        // Version 1.3 is required for the primary-output and current-resources requests used
        // below; an older server leaves the session not ok.
        if (!XRRQueryExtension(m_dpy, &eventBase, &errorBase) || !XRRQueryVersion(m_dpy, &major, &minor) ||
            major < 1 || (major == 1 && minor < 3))
            return;
        m_root = DefaultRootWindow(m_dpy);
        m_res = XRRGetScreenResourcesCurrent(m_dpy, m_root);
        if (!m_res)
            return;
        // The primary output is tried first; the loop then takes the first other output that is
        // connected and has an active CRTC.
        pickOutput(XRRGetOutputPrimary(m_dpy, m_root));
        for (int i = 0; !m_crtc && i < m_res->noutput; ++i)
            pickOutput(m_res->outputs[i]);
    }

    ~RandrSession()
    {
        if (m_crtc)
            XRRFreeCrtcInfo(m_crtc);
        if (m_output)
            XRRFreeOutputInfo(m_output);
        if (m_res)
            XRRFreeScreenResources(m_res);
    }
    RandrSession(const RandrSession &) = delete;
    RandrSession &operator=(const RandrSession &) = delete;

    bool ok() const { return m_crtc != nullptr; }

    // RandR cannot change the colour depth: only the root window's depth is settable.
    bool depthMatches(int depth) const
    {
        // A depth of zero or less accepts any depth.
        return depth <= 0 || depth == DefaultDepth(m_dpy, DefaultScreen(m_dpy));
    }

    // A mode of the primary output showing w x h pixels in its current rotation.
    RRMode findMode(int w, int h) const
    {
        // Modes are listed unrotated, so on a CRTC turned 90 degrees a request for 768 x 1024
        // looks for a 1024 x 768 mode.
        const bool swap = swapsAxes(m_crtc->rotation);
        const unsigned int wantW = static_cast<unsigned int>(swap ? h : w);
        const unsigned int wantH = static_cast<unsigned int>(swap ? w : h);
        RRMode interlaced = None;
        for (int i = 0; i < m_output->nmode; ++i) {
            const XRRModeInfo *info = modeInfo(m_output->modes[i]);
            if (!info || info->width != wantW || info->height != wantH)
                continue;
            // A progressive mode wins at once; the first interlaced match is only kept as a
            // fallback, and None means no mode fits.
            if ((info->modeFlags & RR_Interlace) == 0)
                return info->id;
            if (interlaced == None)
                interlaced = info->id;
        }
        return interlaced;
    }

    XRandrDisplayModeSwitcher::SavedMode snapshot() const
    {
        XRandrDisplayModeSwitcher::SavedMode saved;
        saved.crtc = m_crtcId;
        saved.mode = m_crtc->mode;
        saved.x = m_crtc->x;
        saved.y = m_crtc->y;
        saved.rotation = m_crtc->rotation;
        saved.outputs.assign(m_crtc->outputs, m_crtc->outputs + m_crtc->noutput);
        saved.screenWidth = DisplayWidth(m_dpy, DefaultScreen(m_dpy));
        saved.screenHeight = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
        return saved;
    }

    bool currentModeIs(RRMode mode) const { return m_crtc->mode == mode; }

    // Puts the CRTC into the mode and fits the screen around every active CRTC.
    // minWidth/minHeight keep a screen at least that large (the size kept for a restore).
    bool setCrtc(const XRandrDisplayModeSwitcher::SavedMode &target, int minWidth, int minHeight)
    {
        const XRRModeInfo *mode = modeInfo(target.mode);
        if (!mode)
            return false;
        // The screen must cover the target CRTC and every other active one; e.g. a 1280 x 1024
        // mode at x = 1920 next to a 1920 x 1080 CRTC at 0,0 needs at least 3200 x 1080.
        int newW = minWidth;
        int newH = minHeight;
        const bool swap = swapsAxes(target.rotation);
        newW = std::max(newW, target.x + static_cast<int>(swap ? mode->height : mode->width));
        newH = std::max(newH, target.y + static_cast<int>(swap ? mode->width : mode->height));
        for (int i = 0; i < m_res->ncrtc; ++i) {
            if (m_res->crtcs[i] == target.crtc)
                continue;
            XRRCrtcInfo *other = XRRGetCrtcInfo(m_dpy, m_res, m_res->crtcs[i]);
            if (!other)
                continue;
            if (other->mode != None) {
                newW = std::max(newW, other->x + static_cast<int>(other->width));
                newH = std::max(newH, other->y + static_cast<int>(other->height));
            }
            XRRFreeCrtcInfo(other);
        }

        int minW = 0;
        int minH = 0;
        int maxW = 0;
        int maxH = 0;
        if (XRRGetScreenSizeRange(m_dpy, m_root, &minW, &minH, &maxW, &maxH)) {
            // A size beyond the server's maximum cannot be set, so nothing is changed; a size
            // below the minimum is raised to it.
            if (newW > maxW || newH > maxH)
                return false;
            newW = std::max(newW, minW);
            newH = std::max(newH, minH);
        }

        const int screen = DefaultScreen(m_dpy);
        const int curW = DisplayWidth(m_dpy, screen);
        const int curH = DisplayHeight(m_dpy, screen);
        // The physical size follows the pixel size so the screen keeps its dpi.
        const double mmPerPxX = curW > 0 ? double(DisplayWidthMM(m_dpy, screen)) / curW : 0.0;
        const double mmPerPxY = curH > 0 ? double(DisplayHeightMM(m_dpy, screen)) / curH : 0.0;
        auto setScreenSize = [&](int w, int h) {
            XRRSetScreenSize(m_dpy, m_root, w, h, static_cast<int>(std::lround(w * mmPerPxX)),
                             static_cast<int>(std::lround(h * mmPerPxY)));
        };

        ErrorTrap trap(m_dpy);
        // The grab keeps other clients from seeing the screen between the size and CRTC changes;
        // the trap catches X errors raised meanwhile.
        XGrabServer(m_dpy);
        // Grow first so the CRTC fits while it changes; shrink once it has.
        const bool grown = newW > curW || newH > curH;
        if (grown)
            setScreenSize(std::max(newW, curW), std::max(newH, curH));
        std::vector<RROutput> outputs = target.outputs;
        const Status status =
            XRRSetCrtcConfig(m_dpy, m_res, target.crtc, CurrentTime, target.x, target.y, target.mode,
                             target.rotation, outputs.data(), static_cast<int>(outputs.size()));
        // After success the screen takes its final size, shrinking if needed; after a failure, a
        // screen that was grown goes back to its old size.
        if (status == RRSetConfigSuccess && (newW != curW || newH != curH))
            setScreenSize(newW, newH);
        else if (status != RRSetConfigSuccess && grown)
            setScreenSize(curW, curH); // the CRTC kept its mode: so does the screen
        XUngrabServer(m_dpy);
        // An X error caught by the trap counts as failure even when the CRTC request itself
        // reported success.
        return !trap.failed() && status == RRSetConfigSuccess;
    }

private:
    // Keeps the output and its CRTC info only when the output is connected and its CRTC shows a
    // mode; otherwise everything fetched here is freed. Callers stop once one is picked.
    void pickOutput(RROutput id)
    {
        if (id == None)
            return;
        XRROutputInfo *output = XRRGetOutputInfo(m_dpy, m_res, id);
        if (!output)
            return;
        if (output->connection != RR_Connected || output->crtc == None) {
            XRRFreeOutputInfo(output);
            return;
        }
        XRRCrtcInfo *crtc = XRRGetCrtcInfo(m_dpy, m_res, output->crtc);
        if (!crtc || crtc->mode == None) {
            if (crtc)
                XRRFreeCrtcInfo(crtc);
            XRRFreeOutputInfo(output);
            return;
        }
        m_output = output;
        m_crtcId = output->crtc;
        m_crtc = crtc;
    }

    // Looks the id up among the screen resources' modes; nullptr when the id is unknown.
    const XRRModeInfo *modeInfo(RRMode id) const
    {
        for (int i = 0; i < m_res->nmode; ++i) {
            if (m_res->modes[i].id == id)
                return &m_res->modes[i];
        }
        return nullptr;
    }

    x11::Connection m_connection;
    Display *m_dpy = nullptr;
    Window m_root = None;
    XRRScreenResources *m_res = nullptr;
    XRROutputInfo *m_output = nullptr;
    RRCrtc m_crtcId = None;
    XRRCrtcInfo *m_crtc = nullptr;
};

} // namespace

XRandrDisplayModeSwitcher::XRandrDisplayModeSwitcher() = default;
XRandrDisplayModeSwitcher::~XRandrDisplayModeSwitcher() = default;

DisplayModeSwitcher::Test XRandrDisplayModeSwitcher::test(int w, int h, int depth)
{
    RandrSession session;
    if (!session.ok() || !session.depthMatches(depth) || session.findMode(w, h) == None)
        return Test::CannotSet;
    // X never asks for a restart: a mode the output lists can be set at once.
    return Test::CanSet;
}

bool XRandrDisplayModeSwitcher::switchTo(int w, int h, int depth, bool remember)
{
    RandrSession session;
    if (!session.ok() || !session.depthMatches(depth))
        return false;
    const RRMode mode = session.findMode(w, h);
    if (mode == None)
        return false;
    // Already in the mode: nothing changes and no mode is remembered.
    if (session.currentModeIs(mode))
        return true;

    SavedMode before = session.snapshot();
    // Only the mode changes; position, rotation and outputs stay as they were.
    SavedMode target = before;
    target.mode = mode;
    if (!session.setCrtc(target, 0, 0))
        return false;
    // Later switches keep the mode the user had before the first one.
    if (remember && !m_saved)
        m_saved = std::make_unique<SavedMode>(std::move(before));
    return true;
}

bool XRandrDisplayModeSwitcher::apply(int w, int h, int depth)
{
    return switchTo(w, h, depth, true);
}

bool XRandrDisplayModeSwitcher::restore(int w, int h, int depth)
{
    if (!m_saved)
        return switchTo(w, h, depth, false);

    RandrSession session;
    if (!session.ok())
        return false;
    // The saved screen size acts as a minimum so the screen grows back to its old size; m_saved is
    // cleared only on success, so a failed restore can be retried.
    if (!session.setCrtc(*m_saved, m_saved->screenWidth, m_saved->screenHeight))
        return false;
    m_saved.reset();
    return true;
}

#else // no RandR in this build

struct XRandrDisplayModeSwitcher::SavedMode
{
};

XRandrDisplayModeSwitcher::XRandrDisplayModeSwitcher() = default;
XRandrDisplayModeSwitcher::~XRandrDisplayModeSwitcher() = default;

// Without RandR nothing can be set, and apply and restore always fail.
DisplayModeSwitcher::Test XRandrDisplayModeSwitcher::test(int, int, int)
{
    return Test::CannotSet;
}

bool XRandrDisplayModeSwitcher::apply(int, int, int)
{
    return false;
}

bool XRandrDisplayModeSwitcher::restore(int, int, int)
{
    return false;
}

#endif

DisplayModeSwitcher::Test FakeDisplayModeSwitcher::test(int w, int h, int depth)
{
    // Each call is recorded with its arguments before the preset answer is returned.
    calls.push_back({Kind::Test, w, h, depth});
    return testAnswer;
}

bool FakeDisplayModeSwitcher::apply(int w, int h, int depth)
{
    calls.push_back({Kind::Apply, w, h, depth});
    return applyResult;
}

bool FakeDisplayModeSwitcher::restore(int w, int h, int depth)
{
    calls.push_back({Kind::Restore, w, h, depth});
    return restoreResult;
}

} // namespace desktop

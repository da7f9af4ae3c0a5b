/*
 * Maps a Windows keyboard layout identifier to an XKB group the user has already configured, and
 * locks the core keyboard to that group. findLayoutGroup() consults the small kKnownLayouts table,
 * then searches the group names for the layout's word. Failing that, it searches the symbols name
 * for the layout's symbols file and its group suffix. XkbKeyboardLayout reads names and controls
 * over a fresh X connection per call, remembers the group in use before its first successful
 * switch, and locks back to it in restore(). The fake keeps the active identifier in a member and
 * records each request.
 */
#include "desktop/Keyboard.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

#ifdef ZUMREK_HAVE_XRANDR
#include "desktop/X11Connection.h"

#include <X11/XKBlib.h>
#endif

namespace desktop {

namespace {

struct KnownLayout
{
    const char *layoutId;  // Windows keyboard layout identifier
    const char *groupName; // word in the XKB group name
    const char *symbols;   // XKB symbols file
};

// Only the layouts the program asks for.
constexpr std::array kKnownLayouts{
    KnownLayout{"00000401", "Arabic", "ara"},
};

const KnownLayout *knownLayout(const QString &layoutId)
{
    for (const KnownLayout &layout : kKnownLayouts) {
        if (layoutId == QLatin1String(layout.layoutId))
            return &layout;
    }
    return nullptr;
}

// XKB has at most four groups, so names past the fourth and suffixes above :4 are ignored.
constexpr int kMaxGroups = 4;

} // namespace

std::optional<int> findLayoutGroup(const QString &layoutId, const QStringList &groupNames,
                                   const QString &symbols)
{
    const KnownLayout *layout = knownLayout(layoutId);
    if (!layout)
        return std::nullopt;

    const QString word = QLatin1String(layout->groupName);
    for (int i = 0; i < groupNames.size() && i < kMaxGroups; ++i) {
        // A group name wins over the symbols name; the match ignores case, so a name such as
        // arabic also matches.
        if (groupNames.at(i).contains(word, Qt::CaseInsensitive))
            return i;
    }

    // "pc+us+ara:2+inet(evdev)": a layout without ":n" is group 1.
    static const QRegularExpression part(QStringLiteral("^([A-Za-z0-9_-]+)(\\([^)]*\\))?(?::(\\d+))?$"));
    const QStringList parts = symbols.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString &entry : parts) {
        const QRegularExpressionMatch m = part.match(entry);
        // An entry with a variant such as ara(mac) still matches, since the first capture takes
        // only the name before the parenthesis.
        if (!m.hasMatch() || m.captured(1) != QLatin1String(layout->symbols))
            continue;
        // For pc+us+ara:2+inet(evdev) the parts are pc, us, ara:2 and inet(evdev); ara:2 captures
        // ara and 2, so 1 is returned, while a bare ara would give 0.
        const int group = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
        if (group >= 1 && group <= kMaxGroups)
            return group - 1;
    }
    return std::nullopt;
}

#ifdef ZUMREK_HAVE_XRANDR

namespace {

QString atomName(Display *dpy, Atom atom)
{
    if (atom == None)
        return {};
    char *name = XGetAtomName(dpy, atom);
    if (!name)
        return {};
    QString text = QString::fromUtf8(name);
    XFree(name);
    return text;
}

bool hasXkb(Display *dpy)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    return XkbQueryExtension(dpy, &opcode, &event, &error, &major, &minor);
}

std::optional<int> currentGroup(Display *dpy)
{
    XkbStateRec state{};
    if (XkbGetState(dpy, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return state.group;
}

std::optional<int> locateGroup(Display *dpy, const QString &layoutId)
{
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc)
        return std::nullopt;
    desc->device_spec = XkbUseCoreKbd;
    std::optional<int> group;
    if (XkbGetControls(dpy, XkbGroupsWrapMask, desc) == Success &&
        XkbGetNames(dpy, XkbGroupNamesMask | XkbSymbolsNameMask, desc) == Success && desc->names &&
        desc->ctrls) {
        const int groups = std::min<int>(desc->ctrls->num_groups, XkbNumKbdGroups);
        QStringList names;
        for (int i = 0; i < groups; ++i)
            names.append(atomName(dpy, desc->names->groups[i]));
        group = findLayoutGroup(layoutId, names, atomName(dpy, desc->names->symbols));
        // A group found in the symbols name but beyond the configured groups cannot be locked, so
        // it is dropped.
        if (group && *group >= groups)
            group.reset();
    }
    XkbFreeKeyboard(desc, 0, True);
    return group;
}

bool lockGroup(Display *dpy, int group)
{
    x11::ErrorTrap trap(dpy);
    // Besides a refused request, an X error caught by the trap also counts as failure.
    if (!XkbLockGroup(dpy, XkbUseCoreKbd, static_cast<unsigned int>(group)))
        return false;
    return !trap.failed();
}

} // namespace

bool XkbKeyboardLayout::activate(const QString &layoutId)
{
    if (!knownLayout(layoutId))
        return false;
    x11::Connection connection;
    Display *dpy = connection.get();
    if (!dpy || !hasXkb(dpy))
        return false;
    const std::optional<int> wanted = locateGroup(dpy, layoutId);
    const std::optional<int> before = currentGroup(dpy);
    if (!wanted || !before)
        return false;
    // Already on the group: success without remembering anything, so restore() has nothing to
    // undo.
    if (*before == *wanted)
        return true;
    if (!lockGroup(dpy, *wanted))
        return false;
    // Later switches keep the group the user had before the first one.
    if (!m_previousGroup)
        m_previousGroup = *before;
    return currentGroup(dpy) == wanted;
}

bool XkbKeyboardLayout::restore()
{
    if (!m_previousGroup)
        return true;
    x11::Connection connection;
    Display *dpy = connection.get();
    if (!dpy || !hasXkb(dpy) || !lockGroup(dpy, *m_previousGroup))
        return false;
    // The remembered group is cleared only after a successful lock, so a failed restore can be
    // tried again.
    m_previousGroup.reset();
    return true;
}

#else // no X11 in this build

bool XkbKeyboardLayout::activate(const QString &)
{
    return false;
}

bool XkbKeyboardLayout::restore()
{
    // No group is ever remembered in this build, so restore reports nothing to undo.
    return !m_previousGroup;
}

#endif

bool FakeKeyboardLayout::activate(const QString &layoutId)
{
    activated.push_back(layoutId);
    // The request is recorded before any check; an already active layout succeeds without becoming
    // the remembered previous one.
    if (active == layoutId)
        return true;
    if (!installed.contains(layoutId))
        return false;
    if (!m_previous)
        m_previous = active;
    active = layoutId;
    return true;
}

bool FakeKeyboardLayout::restore()
{
    ++restoreCount;
    if (m_previous) {
        active = *m_previous;
        m_previous.reset();
    }
    return true;
}

} // namespace desktop

#include "KeyboardIndicators.h"

#include <QGuiApplication>

#ifdef ORVELLA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#endif

namespace orvella {

std::optional<bool> lockKeyState(TLockKey key)
{
#ifdef ORVELLA_HAVE_X11
    // Only a graphical application has a display: a console one answers no reading.
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *app = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = app ? app->display() : nullptr;
    if (!display)
        return std::nullopt;
    // The indicator is looked up by its name, since keymaps number their indicators as they like.
    const Atom name = XInternAtom(display, key == TLockKey::numLock ? "Num Lock" : "Caps Lock", True);
    if (name == None)
        return std::nullopt;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
#else
    (void)key;
    return std::nullopt;
#endif
}

} // namespace orvella

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>

// Another program on the display in the role of a GPIO box's driver: a top-level window with
// a title that takes clients' register and unregister messages and output settings, and that
// sends a registered client its inputs. What it received reads as "NAME first second"; the
// end of a registered client's window as "DESTROYED window".
class TFakeMessageServer {
public:
    enum class TTitle { NetWMName, WMName };

    TFakeMessageServer(const QByteArray& iDisplay, const QString& iTitle,
                       TTitle iTitleKind = TTitle::NetWMName)
        : fConnection(xcb_connect(iDisplay.constData(), nullptr)) {
        if (xcb_connection_has_error(fConnection))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data;
        fWindow = xcb_generate_id(fConnection);
        xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, fWindow, screen->root, 0, 0, 100, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const QByteArray title = iTitleKind == TTitle::NetWMName ? iTitle.toUtf8() : iTitle.toLatin1();
        xcb_change_property(
            fConnection, XCB_PROP_MODE_REPLACE, fWindow,
            iTitleKind == TTitle::NetWMName ? Atom("_NET_WM_NAME") : xcb_atom_t(XCB_ATOM_WM_NAME),
            iTitleKind == TTitle::NetWMName ? Atom("UTF8_STRING") : xcb_atom_t(XCB_ATOM_STRING), 8,
            std::uint32_t(title.size()), title.constData());
        xcb_map_window(fConnection, fWindow);
        xcb_flush(fConnection);
        for (const char* name : {"GPIO_REGISTER", "GPIO_UNREGISTER", "GPIO_SET_OUTPUT"})
            fNames[Atom(name)] = QString::fromLatin1(name);
    }
    ~TFakeMessageServer() { xcb_disconnect(fConnection); }
    TFakeMessageServer(const TFakeMessageServer&) = delete;
    TFakeMessageServer& operator=(const TFakeMessageServer&) = delete;

    bool Ready() const { return fWindow != 0; }

    // Takes what has arrived so far; a registered client's window is watched for its end.
    QStringList Poll() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(fConnection)) {
            const int type = event->response_type & 0x7F;
            if (type == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                const auto first = std::int32_t(message->data.data32[0]);
                const auto second = std::int32_t(message->data.data32[1]);
                const QString name =
                    fNames.count(message->type) ? fNames[message->type] : QStringLiteral("?");
                fReceived << QStringLiteral("%1 %2 %3").arg(name).arg(first).arg(second);
                if (name == QLatin1String("GPIO_REGISTER")) {
                    fClient = xcb_window_t(first);
                    fInputType = Atom(QStringLiteral("GPIO_REGISTER_%1").arg(second).toLatin1().constData());
                    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(fConnection, fClient, XCB_CW_EVENT_MASK, &mask);
                    xcb_flush(fConnection);
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                fReceived << QStringLiteral("DESTROYED %1")
                                 .arg(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            }
            std::free(event);
        }
        return fReceived;
    }
    xcb_window_t Client() const { return fClient; }

    // An input change for the client registered last, as the message number it asked for.
    void SendInput(std::int32_t iNumber, std::int32_t iValue) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = fClient;
        event.type = fInputType;
        event.data.data32[0] = std::uint32_t(iNumber);
        event.data.data32[1] = std::uint32_t(iValue);
        char bytes[32]{};
        std::memcpy(bytes, &event, sizeof(event));
        xcb_send_event(fConnection, 0, fClient, XCB_EVENT_MASK_NO_EVENT, bytes);
        xcb_flush(fConnection);
    }

private:
    xcb_atom_t Atom(const char* iName) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            fConnection, xcb_intern_atom(fConnection, 0, std::uint16_t(std::strlen(iName)), iName), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t* fConnection;
    xcb_window_t fWindow = 0;
    xcb_window_t fClient = 0;
    xcb_atom_t fInputType = XCB_ATOM_NONE;
    std::map<xcb_atom_t, QString> fNames;
    QStringList fReceived;
};

/*
 * Exchanges two-number client messages with other programs over one xcb connection. Open creates a
 * window and starts a thread in Read, which passes matching messages to the callback; Close
 * destroys the window, and the resulting event makes Read return so that the thread can be joined.
 * FindTopLevelWindow finds the peer by title and Post sends to it, while replies are awaited on
 * the calling thread and events only on the reading one.
 */
#include "modules/WMClient/X11MessageWindow.h"

#include "Classes/Object/Exceptions.h"
#include "Platform/X11/X11Display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// xcb allocates replies and events with malloc, so they have to be released with free and not with
// delete.
struct TFree {
    void operator()(void* iReply) const { std::free(iReply); }
};
// Owns a reply or an event; null stands for a request that failed.
template <class T>
using TReply = std::unique_ptr<T, TFree>;

// Titles longer than this (in 32-bit units) are cut, and then match no name.
constexpr std::uint32_t cMaxTitleLength = 1024;

// The 0 after the connection lets the server create a name it does not know yet. A failure gives
// XCB_ATOM_NONE without the reason; InternAtom is the variant that reports it.
std::uint32_t Atom(xcb_connection_t* iConnection, const char* iName) {
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        iConnection, xcb_intern_atom(iConnection, 0, std::uint16_t(std::strlen(iName)), iName), nullptr));
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

} // namespace

TX11MessageWindow::TX11MessageWindow(const QString& iDisplay) {
    const TX11Display display = OpenX11Display(iDisplay);
    if (!display.fConnection)
        throw EMessage(QStringLiteral("Window messages need an X display, and none could be opened."));
    fConnection = display.fConnection;
    fRoot = display.fRoot;
}

// The thread has to be ended first, as it waits on the connection that is freed here.
TX11MessageWindow::~TX11MessageWindow() {
    Close();
    xcb_disconnect(fConnection);
}

// Waits for the server's answer. On success fError stays 0; on failure fAtom stays 0.
TX11MessageWindow::TAtom TX11MessageWindow::InternAtom(const QString& iName) {
    const QByteArray name = iName.toUtf8();
    xcb_generic_error_t* error = nullptr;
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        fConnection, xcb_intern_atom(fConnection, 0, std::uint16_t(name.size()), name.constData()), &error));
    TAtom result;
    if (reply)
        result.fAtom = reply->atom;
    if (error) {
        result.fError = error->error_code;
        std::free(error);
    } else if (!reply) {
        // Neither a reply nor an error means the connection itself has failed, so its error code
        // is reported instead.
        result.fError = xcb_connection_has_error(fConnection);
    }
    return result;
}

// No value means that neither property could be read as text, for instance because the window has
// gone. This differs from an empty title, so a search for an empty string does not match untitled
// windows.
std::optional<QString> TX11MessageWindow::Title(std::uint32_t iWindow) {
    static const auto read = [](xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
        return TReply<xcb_get_property_reply_t>(xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, cMaxTitleLength), nullptr));
    };
    const std::uint32_t utf8 = Atom(fConnection, "UTF8_STRING");
    for (const std::uint32_t property :
         {Atom(fConnection, "_NET_WM_NAME"), std::uint32_t(XCB_ATOM_WM_NAME)}) {
        const auto reply = read(fConnection, iWindow, property);
        // A type of none means the property is absent; a format other than 8 is not byte text.
        // Both lead on to the next property.
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
            continue;
        // The bytes carry no terminating zero, so the length has to go with them.
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        // WM_NAME is Latin-1 unless it says otherwise.
        return reply->type == utf8 ? QString::fromUtf8(bytes, length) : QString::fromLatin1(bytes, length);
    }
    return std::nullopt;
}

std::uint32_t TX11MessageWindow::FindTopLevelWindow(const QString& iTitle) {
    std::vector<xcb_window_t> candidates;
    // A window manager puts the client windows into frames of its own; it lists them on the root.
    const TReply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(fConnection,
                               xcb_get_property(fConnection, 0, fRoot, Atom(fConnection, "_NET_CLIENT_LIST"),
                                                XCB_ATOM_WINDOW, 0, std::uint32_t(-1) / 4),
                               nullptr));
    // The length is in bytes and a window id takes 4, so 12 bytes give 3 windows. Without such a
    // list only the root's children are searched.
    if (list && list->format == 32) {
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
        candidates.assign(windows, windows + xcb_get_property_value_length(list.get()) / 4);
    }
    const TReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(fConnection, xcb_query_tree(fConnection, fRoot), nullptr));
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        candidates.insert(candidates.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    // The first match wins, so the order of the candidates decides, and a window in both lists
    // does no harm. The own window is skipped.
    for (const xcb_window_t window : candidates)
        if (window != fWindow && Title(window) == iTitle)
            return window;
    return 0;
}

// Closing first keeps it to one window and one thread; assigning to fReader while it still holds a
// running thread would end the program.
void TX11MessageWindow::Open(std::uint32_t iType, TReceived iReceived) {
    Close();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data;
    const xcb_window_t window = xcb_generate_id(fConnection);
    // Its destruction is what ends the reading thread.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(fConnection, 0, window, fRoot, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(fConnection);
    // Read gets the window as an argument rather than from fWindow, so the thread does not share
    // this field with Open and Close.
    fWindow = window;
    fReader = std::thread(
        [this, window, iType, received = std::move(iReceived)] { Read(window, iType, received); });
}

// Does nothing without a window, so it may be called repeatedly. It must not be called from the
// received callback, which runs on the very thread that is joined here.
void TX11MessageWindow::Close() {
    if (fWindow == 0)
        return;
    xcb_destroy_window(fConnection, fWindow);
    // The request may still sit in the output buffer; unless it is sent, the destroy event never
    // comes and the join would wait forever.
    xcb_flush(fConnection);
    fReader.join();
    fWindow = 0;
}

// Sends without waiting for a result. Negative numbers travel as unsigned words and are cast back
// in Read: -1 goes out as 0xFFFFFFFF and arrives as -1.
void TX11MessageWindow::Post(std::uint32_t iWindow, std::uint32_t iType, std::int32_t iFirst,
                             std::int32_t iSecond) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = iWindow;
    event.type = iType;
    event.data.data32[0] = std::uint32_t(iFirst);
    event.data.data32[1] = std::uint32_t(iSecond);
    // The event is a fixed 32 bytes, as the request carries it.
    char bytes[32]{};
    std::memcpy(bytes, &event, sizeof(event));
    xcb_send_event(fConnection, 0, iWindow, XCB_EVENT_MASK_NO_EVENT, bytes);
    xcb_flush(fConnection);
}

void TX11MessageWindow::Read(std::uint32_t iWindow, std::uint32_t iType, const TReceived& iReceived) {
    // A broken connection ends the wait with nothing.
    while (const TReply<xcb_generic_event_t> event{xcb_wait_for_event(fConnection)}) {
        // The top bit marks events sent by another client. Masking it off is needed here, because
        // a client message from a peer has it set: 161 becomes 33, XCB_CLIENT_MESSAGE.
        switch (event->response_type & 0x7F) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (message->window == iWindow && message->type == iType && message->format == 32)
                iReceived(std::int32_t(message->data.data32[0]), std::int32_t(message->data.data32[1]));
            break;
        }
        // Only the destruction of the window this thread was started for ends the loop.
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == iWindow)
                return;
            break;
        default:
            // Among them the errors of messages to windows that had gone.
            break;
        }
    }
}

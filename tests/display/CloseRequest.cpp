// close_request: asks a top-level window to close as a window manager does for its close
// button and for Alt+F4: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, sent to
// the window on the display that DISPLAY names. The display tests' X server runs no window
// manager, so the tests send what one would.
//
//     close_request WINDOW      (the window's id, decimal or 0x-prefixed hex)
//
// Exit status 0 when the server took the message, 1 when the display cannot be reached or
// the server refused it (no such window), 2 on a bad command line.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* pConnection, const char* pszName)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(pConnection, 0, static_cast<std::uint16_t>(std::strlen(pszName)), pszName);
    xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(pConnection, cookie, nullptr);
    const xcb_atom_t atom = pReply != nullptr ? pReply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(pReply);
    return atom;
}

} // namespace

int main(int argc, char** argv)
{
    char* pszEnd = nullptr;
    const unsigned long nWindow = argc == 2 ? std::strtoul(argv[1], &pszEnd, 0) : 0;
    if (argc != 2 || pszEnd == argv[1] || *pszEnd != '\0' || nWindow == 0) {
        std::fprintf(stderr, "usage: close_request WINDOW\n");
        return 2;
    }
    xcb_connection_t* pConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(pConnection)) {
        std::fprintf(stderr, "close_request: cannot reach the display\n");
        xcb_disconnect(pConnection);
        return 1;
    }
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(nWindow);
    event.type = Atom(pConnection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(pConnection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(pConnection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&event));
    // A round trip: the server has taken the message before the connection goes (a request
    // still unread when a client disconnects may be dropped with it).
    xcb_generic_error_t* pError = xcb_request_check(pConnection, sent);
    if (pError != nullptr)
        std::fprintf(stderr, "close_request: the server refused the message (error %d)\n",
                     pError->error_code);
    const bool bSent = pError == nullptr;
    std::free(pError);
    xcb_disconnect(pConnection);
    return bSent ? 0 : 1;
}

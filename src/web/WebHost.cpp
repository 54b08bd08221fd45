#include "web/WebHost.h"

#include <emscripten.h>

namespace {

// Only web links leave the page: anything else (javascript:, data:) is refused.
EM_JS(void, web_open_link, (const char* link), {
    var url = UTF8ToString(link);
    var lower = url.toLowerCase();
    if (lower.indexOf("https://") != 0 && lower.indexOf("http://") != 0) return;
    window.open(url, "_blank", "noopener");
});

EM_JS(void, web_show_closed, (), {
    if (Module.loomtrailClosed) Module.loomtrailClosed();
});

}  // namespace

void WebHost::OpenSite(const std::string& link) { web_open_link(link.c_str()); }

void WebHost::ExitGame() {
    DesktopHost::ExitGame();
    web_show_closed();
}

// The program's windows, created hidden at start-up in this order.
#include "access/login.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "data/korvtdm.h"
#include "sms/session.h"
#include "members/hyczdjreport.h"
#include "members/hyczjlreport.h"
#include "members/hyjf.h"
#include "members/xfts.h"
#include "frontdesk/hydj.h"
#include "frontdesk/mrtx.h"
#include "members/hyxxlr.h"
#include "settings/hydjsz.h"
#include "settings/klxsz.h"
#include "settings/qtsz.h"
#include "frontdesk/photo.h"
#include "frontdesk/xzjl.h"
#include "frontdesk/xzjsr.h"
#include "settings/srf.h"
#include "settings/userinfo.h"

#include <functional>
#include <vector>

namespace yoga {

namespace {
template <typename T>
void make(T *&instance) {
    instance = new T;
    instance->hide();
}
template <typename T>
void free(T *&instance) {
    delete instance;
    instance = nullptr;
}

// The windows after the login window, in the start-up order, one step each,
// so that they can be made between the keys of a password.
const std::vector<std::function<void()>> &laterWindows() {
    static const std::vector<std::function<void()>> steps = {
        [] {
            loadSmsSession(korvtDMForm->mainADOC);  // read by the main window's creation
            make(mainForm);
        },
        [] { make(hydjszForm); },
        [] { make(qtszForm); },
        [] { make(klxszForm); },
        [] { make(userinfoForm); },
        [] { make(reloginForm); },
        [] { make(changemmForm); },
        [] { make(bqxxForm); },
        [] { make(xtjsForm); },
        [] { make(hyxxlrForm); },
        [] { make(mrtxForm); },
        [] { make(hydjForm); },
        [] { make(xzjsrForm); },
        [] { make(xzjlForm); },
        [] { make(photoForm); },
        [] { make(srfForm); },
        [] { make(hyczdjreportForm); },
        [] { make(hyczjlreportForm); },
        [] { make(hyjfForm); },
        [] { make(xftsForm); },
    };
    return steps;
}
size_t made = 0;  // of laterWindows()
}  // namespace

void createLoginWindow() {
    make(LoginForm);
    made = 0;
}

bool makeNextWindow() {
    const auto &steps = laterWindows();
    if (made < steps.size()) steps[made++]();
    if (made < steps.size()) return true;
    if (made == steps.size()) {
        ++made;  // wired once
        wireWindows();
    }
    return false;
}

bool windowsComplete() { return made > laterWindows().size(); }

void createWindows() {
    createLoginWindow();
    while (makeNextWindow()) {}
}

void destroyWindows() {
    free(xftsForm);
    free(hyjfForm);
    free(hyczjlreportForm);
    free(hyczdjreportForm);
    free(srfForm);
    free(hydjForm);
    free(mrtxForm);
    free(photoForm);
    free(xzjlForm);
    free(xzjsrForm);
    free(hyxxlrForm);
    free(xtjsForm);
    free(bqxxForm);
    free(changemmForm);
    free(reloginForm);
    free(userinfoForm);
    free(klxszForm);
    free(qtszForm);
    free(hydjszForm);
    free(mainForm);
    free(LoginForm);
    made = 0;
}

}  // namespace yoga

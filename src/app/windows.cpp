// The program's windows, created hidden at start-up in this order.
#include "access/login.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "data/korvtdm.h"
#include "sms/session.h"
#include "members/hyczdjreport.h"
#include "members/hyczjlreport.h"
#include "members/hycz.h"
#include "members/hyczreport.h"
#include "members/hyjf.h"
#include "members/hyqj.h"
#include "members/hyqjlr.h"
#include "members/hyxj.h"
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
#include "staff/yglr.h"
#include "staff/ygxxreport.h"
#include "staff/yuangsz.h"
#include "staff/zwlr.h"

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
}  // namespace

void createWindows() {
    make(LoginForm);
    loadSmsSession(korvtDMForm->mainADOC);  // read by the main window's creation
    make(mainForm);
    make(hydjszForm);
    make(qtszForm);
    make(klxszForm);
    make(userinfoForm);
    make(reloginForm);
    make(changemmForm);
    make(bqxxForm);
    make(xtjsForm);
    make(hyxxlrForm);
    make(mrtxForm);
    make(hydjForm);
    make(xzjsrForm);
    make(xzjlForm);
    make(photoForm);
    make(srfForm);
    make(hyczdjreportForm);
    make(hyczjlreportForm);
    make(hyjfForm);
    make(xftsForm);
    make(hyczForm);
    make(hyczreportForm);
    make(hyqjForm);
    make(hyqjlrForm);
    make(hyxjForm);
    make(yuangszForm);
    make(yglrForm);
    make(zwlrForm);
    make(zwlrsForm);
    make(ygxxreportForm);
    wireWindows();
}

void destroyWindows() {
    free(ygxxreportForm);
    free(zwlrsForm);
    free(zwlrForm);
    free(yglrForm);
    free(yuangszForm);
    free(hyxjForm);
    free(hyqjlrForm);
    free(hyqjForm);
    free(hyczreportForm);
    free(hyczForm);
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
}

}  // namespace yoga

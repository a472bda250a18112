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
#include "sales/hyth.h"
#include "sales/hyxf.h"
#include "sales/jzdreport.h"
#include "sales/lhjz.h"
#include "sales/xgxf.h"
#include "sales/xjjz.h"
#include "settings/srf.h"
#include "settings/userinfo.h"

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
    make(hyxfForm);
    make(xgxfForm);
    make(xjjzForm);
    make(lhjzForm);
    make(photoForm);
    make(srfForm);
    make(hyczdjreportForm);
    make(hyczjlreportForm);
    make(hyjfForm);
    make(xftsForm);
    make(hythForm);
    make(jzdreportForm);
    wireWindows();
}

void destroyWindows() {
    free(jzdreportForm);
    free(hythForm);
    free(xftsForm);
    free(hyjfForm);
    free(hyczjlreportForm);
    free(hyczdjreportForm);
    free(srfForm);
    free(hydjForm);
    free(mrtxForm);
    free(photoForm);
    free(lhjzForm);
    free(xjjzForm);
    free(xgxfForm);
    free(hyxfForm);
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

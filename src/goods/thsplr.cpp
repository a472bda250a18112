#include "goods/thsplr.h"

namespace yoga {

TthsplrForm *thsplrForm = nullptr;

}  // namespace yoga

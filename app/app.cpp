#include "app/app.h"

namespace vesk {
int runApp(int, char**) { return 0; }
}  // namespace vesk

// The game binary: the desktop game, the scripted runner and the content check.
#pragma once

namespace vesk {
int runApp(int argc, char** argv);
}

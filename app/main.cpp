/*
 * Hands the command line to runApp and returns its exit status.
 */
#include "app/app.h"

int main(int argc, char** argv) { return vesk::runApp(argc, argv); }

/*
 * Passes the command line on; Main's result is the exit status.
 */
#include "app/app_main.h"

int main(int argc, char** argv) { return ws::app::Main(argc, argv); }

// The program's entry point and main loop are the toolkit's.
#include "MainApp.h"

wxIMPLEMENT_APP(MainApp);

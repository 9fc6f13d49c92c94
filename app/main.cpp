// The one application object and the program's entry.
#include "app/QuadrellApp.h"
#include "imaging/Registration.h"

CQuadrellApp theApp;

int main(int argc, char** argv) {
    // The board's components are installed with the console; make them known before anything runs.
    RegisterImagingComponents();
    return AfxWinMain(argc, argv);
}

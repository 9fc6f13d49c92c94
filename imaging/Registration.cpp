/*
 * Installs the factories of the five imaging classes in the class registry, each creating a new
 * object through CreateComObject.
 */
#include "imaging/Registration.h"

#include "components/ClassIds.h"
#include "imaging/CaptureDevice.h"
#include "imaging/ImageBuffer.h"
#include "imaging/ImageDisplay.h"
#include "imaging/ImageFileWriter.h"
#include "imaging/Stopwatch.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObject.h"

// Calling this again replaces each factory with the same one and discards the one it replaced.
void RegisterImagingComponents() {
    CoRegisterClass(CLSID_CaptureDevice, &CreateComObject<imaging::CaptureDevice>);
    CoRegisterClass(CLSID_ImageBuffer, &CreateComObject<imaging::ImageBuffer>);
    CoRegisterClass(CLSID_ImageDisplay, &CreateComObject<imaging::ImageDisplay>);
    CoRegisterClass(CLSID_Stopwatch, &CreateComObject<imaging::Stopwatch>);
    CoRegisterClass(CLSID_ImageFileWriter, &CreateComObject<imaging::ImageFileWriter>);
}

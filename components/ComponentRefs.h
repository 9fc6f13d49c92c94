// The throwing wrappers the console calls the components through, one per interface. Each operation
// takes the component's arguments and returns its out value; failures raise ComError (ComRef.h).
#pragma once

#include <cstdint>

#include "components/ComRef.h"
#include "components/ComponentString.h"
#include "components/Interfaces.h"

// Each getter goes through Out, which passes a zeroed local as the out parameter and returns it; a
// failed call or an empty reference throws first, so callers never receive that 0 as a result.
class ImageBufferRef : public ComRef<IImageBuffer> {
public:
    std::int32_t GetWidth() const { return Out(&IImageBuffer::GetWidth); }
    std::int32_t GetHeight() const { return Out(&IImageBuffer::GetHeight); }
    void SetPageCount(std::int32_t count) const { Invoke(&IImageBuffer::SetPageCount, count); }
    void SelectPage(std::int32_t page) const { Invoke(&IImageBuffer::SelectPage, page); }

private:
    std::int32_t Out(HRESULT (IImageBuffer::*operation)(std::int32_t*)) const {
        std::int32_t value = 0;
        Invoke(operation, &value);
        return value;
    }
};

// Setters forward their argument unchanged with no range checks here, so any limits belong to the
// device and reach the caller as ComError carrying the device's result code.
class CaptureDeviceRef : public ComRef<ICaptureDevice> {
public:
    void SetConfigFile(const ComponentString& path) const { Invoke(&ICaptureDevice::SetConfigFile, path.Get()); }
    void Open() const { Invoke(&ICaptureDevice::Open); }
    void Close() const { Invoke(&ICaptureDevice::Close); }
    // A successful call that returns the device's own error number, as distinct from the ComError
    // raised when a call's result code fails.
    std::int32_t GetErrorCode() const { return Out(&ICaptureDevice::GetErrorCode); }
    std::int32_t GetChannelCount() const { return Out(&ICaptureDevice::GetChannelCount); }
    // The buffer's raw pointer goes in without a reference added, and only this wrapper's own
    // pointer is checked, so an empty buffer reference hands the device a null pointer rather than
    // raising E_POINTER.
    void Capture(const ImageBufferRef& buffer) const { Invoke(&ICaptureDevice::Capture, buffer.Get()); }
    void SetChannel(std::int32_t channel) const { Invoke(&ICaptureDevice::SetChannel, channel); }
    void SetOffset(std::int32_t offset) const { Invoke(&ICaptureDevice::SetOffset, offset); }
    std::int32_t GetOffset() const { return Out(&ICaptureDevice::GetOffset); }
    void SetExposure(std::int32_t microseconds) const { Invoke(&ICaptureDevice::SetExposure, microseconds); }
    std::int32_t GetExposure() const { return Out(&ICaptureDevice::GetExposure); }
    void SetBinarizeMode(std::int32_t mode) const { Invoke(&ICaptureDevice::SetBinarizeMode, mode); }
    void SetBinarizeLevel(std::int32_t level) const { Invoke(&ICaptureDevice::SetBinarizeLevel, level); }
    std::int32_t GetBinarizeLevel() const { return Out(&ICaptureDevice::GetBinarizeLevel); }
    void PrepareBuffer(const ImageBufferRef& buffer) const { Invoke(&ICaptureDevice::PrepareBuffer, buffer.Get()); }
    void SetSimultaneousCount(std::int32_t count) const { Invoke(&ICaptureDevice::SetSimultaneousCount, count); }
    std::int32_t GetSimultaneousCount() const { return Out(&ICaptureDevice::GetSimultaneousCount); }
    void SetTriggerMode(std::int32_t mode) const { Invoke(&ICaptureDevice::SetTriggerMode, mode); }

private:
    // The same pattern as ImageBufferRef's Out, bound to ICaptureDevice's getters.
    std::int32_t Out(HRESULT (ICaptureDevice::*operation)(std::int32_t*)) const {
        std::int32_t value = 0;
        Invoke(operation, &value);
        return value;
    }
};

class ImageDisplayRef : public ComRef<IImageDisplay> {
public:
    double GetZoom() const {
        double zoom = 0.0;
        Invoke(&IImageDisplay::GetZoom, &zoom);
        return zoom;
    }
    void SetZoom(double zoom) const { Invoke(&IImageDisplay::SetZoom, zoom); }
    void SetAScope(std::int32_t on) const { Invoke(&IImageDisplay::SetAScope, on); }
    // Both values go through untouched; display_bench calls the raw interface with 1 and 0.
    void InitView(std::int32_t first, std::int32_t second) const { Invoke(&IImageDisplay::InitView, first, second); }
    // As with Capture, the buffer's pointer is passed without checking whether that reference is
    // empty.
    void ShowImage(const ImageBufferRef& buffer) const { Invoke(&IImageDisplay::ShowImage, buffer.Get()); }
};

class StopwatchRef : public ComRef<IStopwatch> {
public:
    void Start() const { Invoke(&IStopwatch::Start); }
    // Returns the milliseconds the component reports since Start; in FreerunMeasure each
    // successful read of this value counts as one captured set.
    double GetElapsed() const {
        double milliseconds = 0.0;
        Invoke(&IStopwatch::GetElapsed, &milliseconds);
        return milliseconds;
    }
};

class ImageFileWriterRef : public ComRef<IImageFileWriter> {
public:
    void SetFileName(const ComponentString& path) const { Invoke(&IImageFileWriter::SetFileName, path.Get()); }
    void Save(const ImageBufferRef& buffer) const { Invoke(&IImageFileWriter::Save, buffer.Get()); }
    // Written out in full because this wrapper has no Out helper of its own.
    std::int32_t GetErrorCode() const {
        std::int32_t value = 0;
        Invoke(&IImageFileWriter::GetErrorCode, &value);
        return value;
    }
};

// The host's byte stream, through which the component and the controller
// save and restore their state. One position serves reading and writing.
#pragma once

#include "vst3_base.h"

namespace vst3 {

class IBStream : public FUnknown {
public:
    static constexpr Uid kIid = makeUid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

    enum SeekMode : int32_t {
        kIBSeekSet = 0,  // from the start
        kIBSeekCur = 1,  // from the current position
        kIBSeekEnd = 2,  // from the end
    };

    // Counts out may be null; a short count without an error is the stream's end.
    virtual TResult VST3_CALL read(void* buffer, int32_t numBytes, int32_t* numBytesRead) = 0;
    virtual TResult VST3_CALL write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) = 0;
    virtual TResult VST3_CALL seek(int64_t pos, int32_t mode, int64_t* result) = 0;
    virtual TResult VST3_CALL tell(int64_t* pos) = 0;

protected:
    ~IBStream() = default;
};

}  // namespace vst3

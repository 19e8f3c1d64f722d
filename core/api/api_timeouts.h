#pragma once

#include <chrono>

namespace ondrila {

// The time limits of the client's transfers; tests shorten them.
struct APITimeouts {
    // Plain requests: no byte moving for this long, or the whole exchange taking this long.
    std::chrono::milliseconds requestIdle{60'000};
    std::chrono::milliseconds requestTotal{150'000};
    // Transcription transports: the idle limit applies only while audio is being sent; after the
    // end of the audio the answer must come within this.
    std::chrono::milliseconds answerWait{90'000};
    // The streamed upload's 4 MiB body buffer may stay full this long.
    std::chrono::milliseconds uploadStall{2'000};
};

} // namespace ondrila

#pragma once
// libjpeg ends the process on an error unless the error handler jumps back out of it: the
// handler here long-jumps to JpegErrors::Back with the message kept. A function that decodes
// sets Back with setjmp and may hold nothing that needs a destructor across libjpeg's calls.

#include <atomic>
#include <csetjmp>
#include <cstdio>

// libjpeg's headers are plain C and expect FILE to be declared before them.
#include <jerror.h>
#include <jpeglib.h>

struct JpegErrors {
    jpeg_error_mgr Manager; // first: libjpeg hands the handlers this one
    std::jmp_buf Back;
    char Message[JMSG_LENGTH_MAX];
    // The data ended early, which libjpeg only warns about (and reads on as if it had ended).
    bool RanOut = false;
    // Asked between rows while decoding (see UseJpegStop): the decoding ends when it is set.
    jpeg_progress_mgr Progress;
    const std::atomic<bool>* Stop = nullptr;
};

[[noreturn]] inline void JumpBackFromJpeg(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Back, 1);
}

// A warning is damaged data that libjpeg would decode on into garbage (or, for a hostile
// file, into a long detour): it ends the decoding as an error does. Nothing is printed.
inline void StopAtJpegWarning(j_common_ptr info, int level) {
    if (level >= 0) return; // trace messages
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) errors->RanOut = true;
    JumpBackFromJpeg(info);
}

inline void UseJpegErrors(jpeg_decompress_struct& info, JpegErrors& errors) {
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JumpBackFromJpeg;
    errors.Manager.emit_message = StopAtJpegWarning;
}

// libjpeg calls its progress monitor for every row of blocks it reads or writes: there the
// decoding leaves as soon as `stop` is set.
inline void UseJpegStop(jpeg_decompress_struct& info, JpegErrors& errors,
                        const std::atomic<bool>& stop) {
    errors.Stop = &stop;
    errors.Progress.progress_monitor = [](j_common_ptr common) {
        auto* errors = reinterpret_cast<JpegErrors*>(common->err);
        if (!errors->Stop->load(std::memory_order_relaxed)) return;
        std::snprintf(errors->Message, sizeof errors->Message, "stopped");
        std::longjmp(errors->Back, 1);
    };
    info.progress = &errors.Progress;
}

#pragma once
// libjpeg ends the process on an error unless the error handler jumps back out of it: the
// handler here long-jumps to JpegErrors::Back with the message kept. A function that decodes
// sets Back with setjmp and may hold nothing that needs a destructor across libjpeg's calls.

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
};

[[noreturn]] inline void JumpBackFromJpeg(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Back, 1);
}

// Warnings are not printed; the one that matters is noted.
inline void NoteJpegWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors->RanOut = true;
}

inline void UseJpegErrors(jpeg_decompress_struct& info, JpegErrors& errors) {
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JumpBackFromJpeg;
    errors.Manager.emit_message = NoteJpegWarning;
}

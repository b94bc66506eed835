#pragma once
// A libjpeg decompressor whose failures come back as SusieResult codes: its error manager jumps
// back into run() instead of calling exit(), and it never prints.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace susie {
class PictureSource;
}

namespace susie::jpeg {

class JpegSession {
public:
    explicit JpegSession(PictureSource &source);
    JpegSession(const JpegSession &) = delete;
    JpegSession &operator=(const JpegSession &) = delete;
    ~JpegSession();

    jpeg_decompress_struct &decompressor() { return m_decompressor; }

    // Runs body with the decompressor reading the source and returns its result, or the code of
    // the libjpeg error that cut it short. A libjpeg error jumps straight out of body, so body
    // must hold nothing that needs destroying.
    template <typename Body>
    int run(Body &&body)
    {
        if (setjmp(m_errors.jump) != 0)
            return m_errors.result;
        begin();
        return body();
    }

    // Called once jpeg_read_header has read the first scan's header: whether any of its data
    // follows decides whether a file that ends early still has a picture to show.
    void noteFirstScan();

    // Leaves body from inside libjpeg's callbacks with result.
    [[noreturn]] void fail(int result);

private:
    struct ErrorManager {
        jpeg_error_mgr library;
        std::jmp_buf jump;
        int result;
    };

    void begin();
    static JpegSession &of(j_common_ptr common);
    static void exitOnError(j_common_ptr common);
    static void emitMessage(j_common_ptr common, int level);
    static void outputMessage(j_common_ptr common);
    static void watchProgress(j_common_ptr common);

    PictureSource &m_source;
    jpeg_decompress_struct m_decompressor{};
    ErrorManager m_errors{};
    jpeg_progress_mgr m_monitor{};
    bool m_created = false;
    bool m_firstScanHasData = false;
};

}

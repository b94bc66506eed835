#include "jpeg/JpegSession.h"

#include "common/PictureSource.h"
#include "platform/SusiePluginApi.h"

#include <cstdint>
#include <sys/stat.h>

namespace susie::jpeg {

namespace {
// Every scan of a progressive file costs a pass over the whole picture; a hostile file can hold
// thousands of tiny ones. libjpeg-turbo's own tools stop at the same number.
constexpr int kMaxProgressiveScans = 500;
// Ceiling for libjpeg's own buffers, chiefly the coefficients a progressive picture needs.
constexpr long kMaxLibraryMemory = 1L << 30;

int resultForError(int messageCode)
{
    switch (messageCode) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
    case JERR_TFILE_CREATE:
        return SUSIE_OUT_OF_MEMORY;
    case JERR_FILE_READ:
        return SUSIE_FILE_READ_ERROR;
    case JERR_NO_SOI:
        return SUSIE_UNKNOWN_FORMAT;
    default:
        return SUSIE_BROKEN_DATA;
    }
}
}

JpegSession::JpegSession(PictureSource &source) : m_source(source)
{
    m_decompressor.err = jpeg_std_error(&m_errors.library);
    m_errors.library.error_exit = exitOnError;
    m_errors.library.emit_message = emitMessage;
    m_errors.library.output_message = outputMessage;
    m_errors.result = SUSIE_INTERNAL_ERROR;
    m_decompressor.client_data = this;
}

JpegSession::~JpegSession()
{
    if (m_created)
        jpeg_destroy_decompress(&m_decompressor);
}

void JpegSession::begin()
{
    if (m_created)
        return;
    jpeg_create_decompress(&m_decompressor);
    m_created = true;
    m_decompressor.mem->max_memory_to_use = kMaxLibraryMemory;
    m_monitor.progress_monitor = watchProgress;
    m_decompressor.progress = &m_monitor;
    if (m_source.isMemory())
        jpeg_mem_src(&m_decompressor, m_source.data(), static_cast<unsigned long>(m_source.size()));
    else
        jpeg_stdio_src(&m_decompressor, m_source.file());
}

void JpegSession::noteFirstScan()
{
    // What is left after the scan header: in libjpeg's buffer, and in the file beyond it.
    std::uint64_t left = m_decompressor.src->bytes_in_buffer;
    if (!m_source.isMemory()) {
        struct stat status {};
        const long at = std::ftell(m_source.file());
        if (at >= 0 && fstat(fileno(m_source.file()), &status) == 0 && status.st_size > at)
            left += static_cast<std::uint64_t>(status.st_size - at);
    }
    m_firstScanHasData = left > 0;
}

void JpegSession::fail(int result)
{
    m_errors.result = result;
    std::longjmp(m_errors.jump, 1);
}

JpegSession &JpegSession::of(j_common_ptr common)
{
    return *static_cast<JpegSession *>(common->client_data);
}

void JpegSession::exitOnError(j_common_ptr common)
{
    of(common).fail(resultForError(common->err->msg_code));
}

void JpegSession::emitMessage(j_common_ptr common, int level)
{
    if (level >= 0)
        return;
    // Running out of data means a truncated file: libjpeg goes on with what it has and fills the
    // rest with grey, as other viewers show it. A file that ends before its first scan's data has
    // no picture to show. (libjpeg reads a few bytes ahead, so running dry during the first row of
    // blocks does not yet mean that row is empty.)
    if (common->err->msg_code == JWRN_JPEG_EOF && common->is_decompressor) {
        const auto *decompressor = reinterpret_cast<j_decompress_ptr>(common);
        const bool firstRows = decompressor->input_scan_number <= 1 && decompressor->input_iMCU_row == 0;
        if (firstRows && !of(common).m_firstScanHasData)
            of(common).fail(SUSIE_BROKEN_DATA);
    }
    // Other damage (stray bytes, bad Huffman codes) is survivable, as in every viewer.
    common->err->num_warnings++;
}

void JpegSession::outputMessage(j_common_ptr) {}

void JpegSession::watchProgress(j_common_ptr common)
{
    if (!common->is_decompressor)
        return;
    const auto *decompressor = reinterpret_cast<j_decompress_ptr>(common);
    if (decompressor->input_scan_number > kMaxProgressiveScans)
        of(common).fail(SUSIE_BROKEN_DATA);
}

}

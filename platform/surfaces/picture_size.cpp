#include "platform/picture_size.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/surfaces/jpeg_errors.h"

namespace {

// Enough for the file header and the width and height of every header read here: a bitmap's
// 14-byte file header, the info header's size and its two sizes; a PNG's signature and IHDR.
constexpr std::size_t HeadBytes = 26;

constexpr unsigned char BmpMagic[] = {'B', 'M'};
constexpr unsigned char PngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char JpegMagic[] = {0xFF, 0xD8, 0xFF};

// The bitmap info headers: the OS/2 core header gives 16-bit sizes, every Windows header from
// the 40-byte one on gives 32-bit signed sizes at the same place.
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;

struct Head {
    unsigned char Bytes[HeadBytes] = {};
    std::size_t Count = 0;
};

enum class Match { No, CutShort, Yes };

template <std::size_t N> Match Starts(const Head& head, const unsigned char (&magic)[N]) {
    const std::size_t compared = head.Count < N ? head.Count : N;
    if (std::memcmp(head.Bytes, magic, compared) != 0) return Match::No;
    return compared < N ? Match::CutShort : Match::Yes;
}

uint32_t Little16(const Head& head, std::size_t at) {
    return head.Bytes[at] | head.Bytes[at + 1] << 8;
}
uint32_t Little32(const Head& head, std::size_t at) {
    return Little16(head, at) | Little16(head, at + 2) << 16;
}
uint32_t Big32(const Head& head, std::size_t at) {
    return static_cast<uint32_t>(head.Bytes[at]) << 24 | head.Bytes[at + 1] << 16 |
           head.Bytes[at + 2] << 8 | head.Bytes[at + 3];
}

const char* const CutShort = "its header is cut short";

bool Unreadable(std::string& problem, const std::string& why) {
    problem = why;
    return false;
}

bool ReadBmpSize(const Head& head, PictureHeader& header, std::string& problem) {
    if (head.Count < 18) return Unreadable(problem, CutShort);
    const uint32_t infoSize = Little32(head, 14);
    if (infoSize == CoreHeaderSize) {
        if (head.Count < 22) return Unreadable(problem, CutShort);
        header.Width = Little16(head, 18);
        header.Height = Little16(head, 20);
        return true;
    }
    if (infoSize < InfoHeaderSize)
        return Unreadable(problem, "its bitmap header has an unknown size, " +
                                       std::to_string(infoSize) + " bytes");
    if (head.Count < 26) return Unreadable(problem, CutShort);
    header.Width = static_cast<int32_t>(Little32(head, 18));
    const int64_t height = static_cast<int32_t>(Little32(head, 22));
    header.Height = height < 0 ? -height : height;
    return true;
}

bool ReadPngSize(const Head& head, PictureHeader& header, std::string& problem) {
    if (head.Count < 24) return Unreadable(problem, CutShort);
    // The first chunk is always IHDR, 13 bytes long, width and height first.
    if (Big32(head, 8) != 13 || std::memcmp(head.Bytes + 12, "IHDR", 4) != 0)
        return Unreadable(problem, "its PNG header is damaged");
    header.Width = Big32(head, 16);
    header.Height = Big32(head, 20);
    return true;
}

// jpeg_read_header reads the markers up to the first scan and stops: no pixel is decoded.
// Nothing here may need a destructor, as an error jumps over this function's frames.
// From the open file `in`, or else from the `size` bytes at `bytes`.
bool ReadJpegSize(std::FILE* in, const unsigned char* bytes, std::size_t size,
                  PictureHeader& header, std::string& problem) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    UseJpegErrors(info, errors);
    if (setjmp(errors.Back) != 0) {
        jpeg_destroy_decompress(&info);
        problem = errors.RanOut ? std::string(CutShort)
                                : std::string("its JPEG header cannot be read: ") + errors.Message;
        return false;
    }
    jpeg_create_decompress(&info);
    if (in != nullptr)
        jpeg_stdio_src(&info, in);
    else
        jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    header.Width = info.image_width;
    header.Height = info.image_height;
    header.Coefficients = 0;
    for (int i = 0; i < info.num_components; ++i)
        header.Coefficients += int64_t{info.comp_info[i].width_in_blocks} *
                               info.comp_info[i].height_in_blocks * DCTSIZE2;
    jpeg_destroy_decompress(&info);
    return true;
}

// The bytes of a JPEG from its start, out of the open file or the bytes in memory.
class JpegBytes {
  public:
    JpegBytes(std::FILE* in, const unsigned char* bytes, std::size_t size)
        : In(in), Bytes(bytes), Size(size) {
        if (In != nullptr) std::rewind(In);
    }
    // The next byte, or -1 at the end.
    int Next() {
        if (At == Size) Refill();
        return At < Size ? Bytes[At++] : -1;
    }
    void Skip(std::size_t count) {
        while (count > 0 && (At < Size || Refill())) {
            const std::size_t step = std::min(count, Size - At);
            At += step;
            count -= step;
        }
    }

  private:
    bool Refill() {
        if (In == nullptr) return false;
        Size = std::fread(Buffer, 1, sizeof Buffer, In);
        Bytes = Buffer;
        At = 0;
        return Size > 0;
    }
    std::FILE* In;
    const unsigned char* Bytes;
    std::size_t Size;
    std::size_t At = 0;
    unsigned char Buffer[1 << 16];
};

// The start-of-scan markers, found as libjpeg finds its markers: a segment with a length is
// stepped over whole, the coded data of a scan up to the first 0xFF that is neither a stuffed
// zero nor a restart marker, and the end of the picture ends the count.
int64_t CountJpegScans(JpegBytes in) {
    int64_t scans = 0;
    for (int c = in.Next(); c >= 0; c = in.Next()) {
        if (c != 0xFF) continue;
        do
            c = in.Next();
        while (c == 0xFF);
        const bool noLength = c == 0x00 || c == 0x01 || (c >= 0xD0 && c <= 0xD8);
        if (c < 0 || c == 0xD9) break;
        if (noLength) continue;
        const int high = in.Next(), low = in.Next();
        if (low < 0) break;
        if (c == 0xDA) ++scans;
        const int length = high << 8 | low;
        in.Skip(length > 2 ? static_cast<std::size_t>(length - 2) : 0);
    }
    return scans;
}

} // namespace

namespace {

// The header from the first bytes of a picture; a JPEG's markers are read on from `in` or
// `bytes`, whichever is given.
bool ReadHeadOf(const Head& head, std::FILE* in, const unsigned char* bytes, std::size_t size,
                PictureHeader& header, std::string& problem) {
    for (const Match m : {Starts(head, BmpMagic), Starts(head, PngMagic), Starts(head, JpegMagic)})
        if (m == Match::CutShort) return Unreadable(problem, CutShort);
    if (Starts(head, BmpMagic) == Match::Yes) {
        header.Format = PictureFormat::Bmp;
        return ReadBmpSize(head, header, problem);
    }
    if (Starts(head, PngMagic) == Match::Yes) {
        header.Format = PictureFormat::Png;
        return ReadPngSize(head, header, problem);
    }
    if (Starts(head, JpegMagic) == Match::Yes) {
        header.Format = PictureFormat::Jpeg;
        if (in != nullptr) std::rewind(in);
        if (!ReadJpegSize(in, bytes, size, header, problem)) return false;
        header.Scans = CountJpegScans(JpegBytes(in, bytes, size));
        return true;
    }
    return Unreadable(problem, "not a BMP, PNG or JPEG file");
}

} // namespace

bool ReadPictureHeader(const std::string& file, PictureHeader& header, std::string& problem) {
    header = {};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             std::fclose);
    if (!in) return Unreadable(problem, std::string("it cannot be read: ") + std::strerror(errno));
    Head head;
    head.Count = std::fread(head.Bytes, 1, HeadBytes, in.get());
    return ReadHeadOf(head, in.get(), nullptr, 0, header, problem);
}

bool ReadPictureHeaderOfBytes(const unsigned char* bytes, std::size_t size, PictureHeader& header,
                              std::string& problem) {
    header = {};
    Head head;
    head.Count = std::min(size, HeadBytes);
    // An empty picture may come without any bytes to point at.
    if (head.Count > 0) std::memcpy(head.Bytes, bytes, head.Count);
    return ReadHeadOf(head, nullptr, bytes, size, header, problem);
}

namespace {
bool ScansFitTheGame(const PictureHeader& header) {
    return header.Scans <= MaxJpegScans &&
           header.Scans * header.Width * header.Height <= MaxJpegScanPixels;
}
} // namespace

bool PictureFitsTheGame(const PictureHeader& header) {
    return header.Width >= 1 && header.Height >= 1 && header.Width <= MaxPictureSide &&
           header.Height <= MaxPictureSide && ScansFitTheGame(header);
}

std::string SizeText(int64_t width, int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

bool CheckPictureFile(const std::string& file, PictureHeader& header, std::string& refusal) {
    std::string problem;
    if (!ReadPictureHeader(file, header, problem)) {
        refusal = "Invalid picture: " + file + " (" + problem + ")";
        return false;
    }
    const std::string size = SizeText(header.Width, header.Height);
    if (header.Width < 1 || header.Height < 1) {
        refusal = "Invalid picture: " + file + " (its header gives a size of " + size + " pixels)";
        return false;
    }
    if (header.Width > MaxPictureSide || header.Height > MaxPictureSide) {
        refusal = "Invalid picture: " + file + " is " + size + " pixels, more than the " +
                  SizeText(MaxPictureSide, MaxPictureSide) + " the game can draw";
        return false;
    }
    if (!ScansFitTheGame(header)) {
        refusal = "Invalid picture: " + file + " (a JPEG of " + size + " pixels in " +
                  std::to_string(header.Scans) + " scans, more than the game decodes: at most " +
                  std::to_string(MaxJpegScans) + " scans, fewer for a big picture)";
        return false;
    }
    return true;
}

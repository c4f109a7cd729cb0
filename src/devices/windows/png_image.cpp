/*
 * Packs a bitmap into one-bit rows and has the Windows Imaging Component encode them as a PNG in a
 * memory stream, whose bytes are then copied into a string. A step that fails ends the work with
 * an empty string, which SketchFiles::save turns into a failure. COM has to be set up before the
 * first interface is made and outlast the last one.
 */
#include <wincodec.h>

#include "devices/png_image.h"
#include "devices/windows/com.h"

namespace devices {
namespace {

// The packed rows as a PNG written into `stream`.
bool encode(IStream* stream, const Bitmap& bitmap, std::string& packed, UINT row_bytes) {
  Held<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.out_void()))) {
    return false;
  }
  Held<IWICBitmapEncoder> encoder;
  if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream, WICBitmapEncoderNoCache))) {
    return false;
  }
  Held<IWICBitmapFrameEncode> frame;
  if (FAILED(encoder->CreateNewFrame(frame.out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(static_cast<UINT>(bitmap.width), static_cast<UINT>(bitmap.height)))) {
    return false;
  }
  // The encoder may offer another format than the one asked for.
  WICPixelFormatGUID format = GUID_WICPixelFormatBlackWhite;
  if (FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormatBlackWhite)) return false;
  const UINT size = row_bytes * static_cast<UINT>(bitmap.height);
  // The frame is committed before the encoder; only after both is the PNG in the stream complete.
  return SUCCEEDED(frame->WritePixels(static_cast<UINT>(bitmap.height), row_bytes, size,
                                      reinterpret_cast<BYTE*>(packed.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// The whole of a stream's bytes.
bool read_all(IStream* stream, std::string& out) {
  STATSTG status{};
  if (FAILED(stream->Stat(&status, STATFLAG_NONAME))) return false;
  out.resize(static_cast<std::size_t>(status.cbSize.QuadPart));
  // Encoding moved the stream's position, and Read starts from wherever it stands.
  const LARGE_INTEGER start{};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return false;
  ULONG read = 0;
  return SUCCEEDED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &read)) && read == out.size();
}

}  // namespace

std::string png_image(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  // Eight pixels a byte, the leftmost in the high bit, 1 white: the system's
  // black-and-white format.
  const UINT row_bytes = (static_cast<UINT>(bitmap.width) + 7) / 8;
  std::string packed(static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(bitmap.height), '\0');
  for (int y = 0; y < bitmap.height; ++y) {
    char* row = packed.data() + static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(y);
    for (int x = 0; x < bitmap.width; ++x) {
      // Any non-zero ink turns white. In a row 10 pixels wide (2 bytes), x = 9 sets 0x80 >> 1 =
      // 0x40 in byte 1.
      if (bitmap.at(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
  }
  // Declared before the stream and so destroyed after it: the stream is released while COM is
  // still set up.
  const ComUse com;
  Held<IStream> stream;
  // TRUE frees the memory behind the stream at its last release.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()))) return {};
  std::string out;
  if (!encode(stream.get(), bitmap, packed, row_bytes) || !read_all(stream.get(), out)) return {};
  return out;
}

}  // namespace devices

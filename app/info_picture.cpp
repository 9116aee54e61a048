#include "app/info_picture.h"

#include "app/resources.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace kelmaritor {
namespace {

// libjpeg reports a fault by calling error_exit, which must not return. It
// jumps back into DecodeInto, past libjpeg's C frames only: no C++ object
// lives in the frames it skips.
struct ErrorManager {
  jpeg_error_mgr base;  // first, so that libjpeg's pointer is ours too
  std::jmp_buf fault;
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->fault, 1);
}

// A warning (level -1) means corrupt data that libjpeg would paper over with
// grey; such a picture is refused rather than shown damaged. Trace messages
// (level >= 0) are ignored.
void JumpOnWarning(j_common_ptr cinfo, int level) {
  if (level < 0) JumpOnError(cinfo);
}

void Silent(j_common_ptr) {}

// libjpeg's state for one picture. It lives in the caller of DecodeInto, so
// that nothing the jump returns to is a local changed after setjmp.
struct Decoder {
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
};

// Decodes into `image`; false on any fault. `decoder` and `image` belong to
// the caller, and only libjpeg calls can jump, never with a C++ temporary alive.
bool DecodeInto(const unsigned char* data, unsigned long size, Decoder& decoder, QImage& image) {
  jpeg_decompress_struct& cinfo = decoder.cinfo;
  cinfo.err = jpeg_std_error(&decoder.errors.base);
  decoder.errors.base.error_exit = JumpOnError;
  decoder.errors.base.emit_message = JumpOnWarning;
  decoder.errors.base.output_message = Silent;

  if (setjmp(decoder.errors.fault)) {
    jpeg_destroy_decompress(&decoder.cinfo);
    return false;
  }

  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);

  if (cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const int width = static_cast<int>(cinfo.output_width);
  image = QImage(width, static_cast<int>(cinfo.output_height), QImage::Format_RGB32);
  if (image.isNull()) {  // too large to hold
    jpeg_destroy_decompress(&cinfo);
    return false;
  }

  // The row buffer belongs to libjpeg's pool and goes with the decompressor.
  JSAMPARRAY row =
      (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, row, 1);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const JSAMPLE* in = row[0];
    for (int x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
  }

  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
  Decoder decoder;
  QImage image;
  if (!DecodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()),
                  decoder, image)) {
    return QImage();
  }
  return image;
}

QImage DecodeInfoPicture(const char* path) { return DecodeJpeg(InfoPictureBytes(path)); }

}  // namespace kelmaritor

/*
 * Looks up embedded files by path and returns their contents decompressed. find walks the Assets
 * range in order, comparing each stored path with the key. get inflates the stored Brotli bytes
 * into a fresh vector on every call, so repeated gets decompress again.
 */
#include "shell/assets.h"

#include <brotli/decode.h>

#include <stdexcept>

namespace shell {

std::vector<std::uint8_t> brotli_inflate(const std::uint8_t* data, std::size_t size) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) throw std::runtime_error("brotli: cannot create a decoder");
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[65536];
  std::size_t available_in = size;
  const std::uint8_t* next_in = data;
  BrotliDecoderResult result;
  // Each pass decodes into a 64 KiB stack buffer and appends whatever was written. The loop
  // repeats only while the decoder ran out of output room, so a truncated stream (which needs more
  // input) ends it and is reported as damaged below.
  do {
    std::size_t available_out = sizeof buffer;
    std::uint8_t* next_out = buffer;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out,
                                           &next_out, nullptr);
    out.insert(out.end(), buffer, next_out);
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  // The decoder is destroyed before the result is checked, so the error path does not keep it.
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) {
    throw std::runtime_error("brotli: the stored stream is damaged");
  }
  return out;
}

const EmbeddedFile* Assets::find(std::string_view key) const {
  for (const EmbeddedFile& f : *this) {
    if (f.path == key) return &f;
  }
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> Assets::get(std::string_view key) const {
  const EmbeddedFile* f = find(key);
  if (!f) return std::nullopt;
  return brotli_inflate(f->data, f->size);
}

}  // namespace shell

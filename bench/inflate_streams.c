/* zlib alone on the Flate streams of a file: the floor for checking a
 * Flate-compressed document. Each "/Length N ... stream" is inflated into one
 * reused buffer and the output is thrown away; prints the stream count and
 * the inflated bytes.
 *
 *     inflate_streams FILE
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

/* The first occurrence of a word in [at, end), or NULL. */
static const unsigned char* Find(const unsigned char* at, const unsigned char* end, const char* word) {
  const size_t length = strlen(word);
  for (; (size_t)(end - at) >= length; ++at) {
    if (*at == (unsigned char)word[0] && memcmp(at, word, length) == 0) return at;
  }
  return NULL;
}

static unsigned char* ReadAll(const char* name, size_t* size) {
  FILE* file = fopen(name, "rb");
  if (file == NULL) return NULL;
  fseek(file, 0, SEEK_END);
  long length = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char* bytes = length > 0 ? malloc((size_t)length) : NULL;
  if (bytes != NULL && fread(bytes, 1, (size_t)length, file) != (size_t)length) {
    free(bytes);
    bytes = NULL;
  }
  fclose(file);
  *size = bytes != NULL ? (size_t)length : 0;
  return bytes;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: inflate_streams FILE\n");
    return 2;
  }
  size_t size = 0;
  unsigned char* bytes = ReadAll(argv[1], &size);
  if (bytes == NULL) {
    fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  static unsigned char out[1 << 20];
  unsigned long long total = 0, streams = 0;
  const unsigned char* end = bytes + size;
  const unsigned char* at = bytes;
  while ((at = Find(at, end, "/Length ")) != NULL) {
    at += 8;
    unsigned long long length = strtoull((const char*)at, NULL, 10);
    const unsigned char* data = Find(at, end, "stream\n");
    if (data == NULL) break;
    data += 7;
    if (length > (unsigned long long)(end - data)) break;
    z_stream z;
    memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK) return 1;
    z.next_in = (unsigned char*)data;
    z.avail_in = (uInt)length;
    int result = Z_OK;
    while (result == Z_OK) {
      z.next_out = out;
      z.avail_out = sizeof out;
      result = inflate(&z, Z_NO_FLUSH);
      total += sizeof out - z.avail_out;
    }
    inflateEnd(&z);
    ++streams;
    at = data + length;
  }
  printf("%llu streams, %llu bytes inflated\n", streams, total);
  free(bytes);
  return 0;
}

/* The I/O floor of the speed benchmark: what a converter costs that does nothing but read
 * its input and write an output of a given size, in 64 KiB blocks.
 *
 *   io_floor INPUT OUTPUT BYTES
 *
 * The output grows in step with the input read so far, as a streaming converter's does, and
 * reaches BYTES (velmora's XML size on the same input) at the end. Each block written is the
 * last block read, so the bytes come from the input and nothing is computed. */
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kBlock = 64 * 1024 };

static unsigned char block[kBlock];

static void fail(const char* what, const char* name) {
  fprintf(stderr, "io_floor: %s %s: %s\n", what, name, strerror(errno));
  exit(1);
}

static void writeAll(int fd, const unsigned char* data, size_t size, const char* name) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", name);
    }
    data += n;
    size -= (size_t)n;
  }
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: io_floor INPUT OUTPUT BYTES\n");
    return 2;
  }
  char* end = NULL;
  errno = 0;
  unsigned long long target = strtoull(argv[3], &end, 10);
  if (end == argv[3] || *end != '\0' || errno != 0) {
    fprintf(stderr, "io_floor: BYTES must be a byte count\n");
    return 2;
  }
  int in = open(argv[1], O_RDONLY);
  if (in < 0) fail("cannot open", argv[1]);
  struct stat info;
  if (fstat(in, &info) != 0) fail("cannot stat", argv[1]);
  int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) fail("cannot open", argv[2]);

  /* A FIFO or an empty file has no size to pace by: then all output follows the input. */
  const uint64_t inputSize = info.st_size > 0 ? (uint64_t)info.st_size : 0;
  uint64_t readTotal = 0;
  uint64_t written = 0;
  size_t filled = 0;
  for (;;) {
    ssize_t n = read(in, block, kBlock);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot read", argv[1]);
    }
    if (n == 0) break;
    readTotal += (uint64_t)n;
    if ((size_t)n > filled) filled = (size_t)n;
    if (inputSize == 0) continue;
    /* The output owed for the input read so far, written in whole blocks. */
    uint64_t owed = (uint64_t)((double)target * (double)readTotal / (double)inputSize);
    if (owed > target) owed = target;
    while (owed - written >= kBlock) {
      writeAll(out, block, kBlock, argv[2]);
      written += kBlock;
    }
  }
  if (filled < kBlock) memset(block + filled, ' ', kBlock - filled);
  while (written < target) {
    uint64_t left = target - written;
    size_t size = left < kBlock ? (size_t)left : kBlock;
    writeAll(out, block, size, argv[2]);
    written += size;
  }
  if (close(out) != 0) fail("cannot close", argv[2]);
  close(in);
  printf("%llu bytes read, %llu bytes written\n", (unsigned long long)readTotal,
         (unsigned long long)written);
  return 0;
}

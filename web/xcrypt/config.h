/* What the browser build's C library offers, in place of the checks libxcrypt's configure
   script makes: emscripten's libc is a musl, and getentropy draws on the browser's
   crypto.getRandomValues. */
#define HAVE_SYS_TYPES_H 1
#define HAVE_SYS_PARAM_H 1
#define HAVE_ENDIAN_H 1
#define HAVE_UNISTD_H 1
#define HAVE_FCNTL_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_GETENTROPY 1
#define HAVE_SYS_RANDOM_H 1
#define HAVE_EXPLICIT_BZERO 1
#define HAVE_MAX_ALIGN_T 1
#define HAVE_STATIC_ASSERT_IN_ASSERT_H 1
#define ENDIANNESS_IS_LITTLE 1
#define ENABLE_FAILURE_TOKENS 1
#define ENABLE_OBSOLETE_API 0
#include <stdalign.h>

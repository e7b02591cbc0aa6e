/* The hash methods of the browser build: yescrypt, which the game writes, and the two
   other strong ones a digest from another system might carry. */
#define INCLUDE_yescrypt 1
#define INCLUDE_bcrypt 1
#define INCLUDE_sha512crypt 1
#define HASH_ALGORITHM_DEFAULT "$y$"

#define crypt_yescrypt_rn _crypt_crypt_yescrypt_rn
#define gensalt_yescrypt_rn _crypt_gensalt_yescrypt_rn
#define crypt_bcrypt_rn _crypt_crypt_bcrypt_rn
#define gensalt_bcrypt_rn _crypt_gensalt_bcrypt_rn
#define crypt_sha512crypt_rn _crypt_crypt_sha512crypt_rn
#define gensalt_sha512crypt_rn _crypt_gensalt_sha512crypt_rn

#define OSTREL_DECLARE_HASH(name)                                                     \
  extern void crypt_##name##_rn (const char *, size_t, const char *, size_t,         \
                                 uint8_t *, size_t, void *, size_t);                  \
  extern void gensalt_##name##_rn (unsigned long, const uint8_t *, size_t,           \
                                   uint8_t *, size_t);
OSTREL_DECLARE_HASH (yescrypt)
OSTREL_DECLARE_HASH (bcrypt)
OSTREL_DECLARE_HASH (sha512crypt)

#define HASH_ALGORITHM_TABLE_ENTRIES                                    \
  { "$y$", 3, crypt_yescrypt_rn, gensalt_yescrypt_rn, 16, 1 },          \
  { "$2b$", 4, crypt_bcrypt_rn, gensalt_bcrypt_rn, 16, 1 },             \
  { "$6$", 3, crypt_sha512crypt_rn, gensalt_sha512crypt_rn, 15, 1 },    \
  { 0, 0, 0, 0, 0, 0 }

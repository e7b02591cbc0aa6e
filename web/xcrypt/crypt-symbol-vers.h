/* Only the two calls the game makes; a static library has no symbol versions. */
#define INCLUDE_crypt_rn 1
#define INCLUDE_crypt_gensalt_rn 1
#define SYMVER_crypt_rn symver_nop ()
#define SYMVER_crypt_gensalt_rn symver_nop ()

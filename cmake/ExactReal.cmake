# The physics runs in x87 extended precision. Where long double is some other
# format (ARM, for one), the same code runs in double behind the Real alias;
# say so once, at configure time.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64, \"not x87 extended\");
int main() { return 0; }" KELMARITOR_HAVE_X87_EXTENDED)
if(NOT KELMARITOR_HAVE_X87_EXTENDED)
  message(STATUS "kelmaritor: long double is not the 64-bit-significand extended format here; the physics runs in double")
endif()

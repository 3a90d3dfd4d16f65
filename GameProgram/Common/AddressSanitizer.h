// XD_ADDRESS_SANITIZED is 1 in a program built with AddressSanitizer, else 0: GCC names the
// sanitizer by a macro of its own, clang by a feature that GCC (before 14) cannot be asked about.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define XD_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XD_ADDRESS_SANITIZED 1
#endif
#endif

#ifndef XD_ADDRESS_SANITIZED
#define XD_ADDRESS_SANITIZED 0
#endif

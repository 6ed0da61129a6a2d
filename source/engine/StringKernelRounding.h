#pragma once

// Included by every file that holds a string kernel, ahead of its code. Each
// kernel must round every product and sum on its own, as the scalar update does:
// no fused multiply-add. GCC and Clang get -ffp-contract=off for these files;
// MSVC is told here, since /fp:precise alone lets compilers before Visual Studio
// 2022 contract wherever the target has FMA.
#if defined(_MSC_VER) && !defined(__clang__)
#pragma fp_contract(off)
#endif

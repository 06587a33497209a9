#pragma once

// Encodings as stored by the Linux build of 1.01.0001 (libsodium's
// Argon2id), which every build on every platform must give again: a
// password stored by one opens all the others.

#include <string>

namespace tarv::test {

struct KnownEncoding {
    const char* name;
    std::string typed;
    std::string encoded;
};

inline const KnownEncoding knownEncodings[] = {
    {"Rahsia", "Rahsia", R"(R=<j;dAt~o#(!<<o,5GK)"},
    {"OneLetter", "a", R"(l\*\K&=M#D]V\>^q==*P)"},
    {"Lower", "secret", R"(V5v/BnxQ?7euug1{Kk)m)"},
    {"MixedWithDigitAndSign", "SeCrEt7!", R"(DX}TnM|{&O};p4v;CQR6)"},
    {"Twenty", "abcdefghijklmnopqrst", R"(Xh!%8o>|w%cQ#s{Km`9.)"},
    {"TwentyFiveCutToTwenty", "abcdefghijklmnopqrstuvwxy", R"(Xh!%8o>|w%cQ#s{Km`9.)"},
    {"Umlauts", "äöüé", R"(zuj:BUEZIFr^-33wgbHb)"},
    {"SharpS", "straße", R"((Zq<u>Jl}3P[8wrc,rOU)"},
    {"WithSpace", "p@ss w0rd!", R"(Q*M>?,IUVyr^QlSQMKkp)"},
    {"Digits", "12345678901234567890", R"(pKz{z|..jV'`:1jIrs%@)"},
    {"TwentyTwoByteCharactersCut", "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄx", R"(+4\YY}yg"s1$kx[;\GC%)"},
    {"Tilde", "~", R"(^oXu|cu)>/8=}~U,uZ:Q)"},
    {"Space", " ", R"(fw0q~=?C$V}kT#H:9JU3)"},
};

}  // namespace tarv::test

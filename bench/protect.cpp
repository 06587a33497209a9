// tarv-bench-protect: stores a password for the saver below
// $XDG_CONFIG_HOME, so that a benchmark can open the unlock dialog.
//
//   tarv-bench-protect PASSWORD
#include "password/data_files.h"
#include "password/encode_password.h"
#include "password/stored_password.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tarv-bench-protect PASSWORD\n", stderr);
        return 2;
    }
    tarv::useTheUsersDataFiles();
    return tarv::writeStoredPassword(tarv::EncodePassword(argv[1])) ? 0 : 1;
}

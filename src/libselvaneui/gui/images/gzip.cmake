# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DINPUT=<file> -DOUTPUT=<file.gz> -P gzip.cmake
#
# Compresses one file with gzip, without needing a gzip program on the build
# machine.
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${INPUT}" FORMAT raw COMPRESSION GZip)

# What the tests expect of the product: what it calls itself (its name, version and maker), kept apart
# from the build's own settings so that a wrong value there is caught; and, for the shell tests, the
# log lines they look for. The shell tests source this file; the C++ tests get the expected_ facts
# from it through CMake (Expected.h, which also holds their log lines).
expected_name='Velkor'
expected_version='0.6.7.11'
expected_company='Kesto Lab'
expected_command='velkor' # the command and the Debian package

window_title="$expected_name $expected_version — $expected_company"
shutdown_line='shutdown: dong cua so chinh (GUI)'
scan_start_line='QUET NHANH (stub)'
worker_line_prefix='[ISOLATED SCAN] Start worker (stub): '
scanner_missing_line='[ISOLATED SCAN] KHONG thay Velkor-Scanner (stub)'

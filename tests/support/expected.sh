# What the tests expect of the product: what it calls itself (its name, version and maker) and the
# log lines it writes, kept apart from the build's own settings so that a wrong value there is caught.
# The one list of them: the shell tests source this file, and CMake writes every name='value' line
# below into ExpectedFacts.h for the C++ tests (support/Expected.h), as a constant named in lower
# camel case without the "expected_" prefix (expected_name -> name, shutdown_line -> shutdownLine).
expected_name='Velkor'
expected_version='0.6.7.11'
expected_company='Kesto Lab'
expected_command='velkor' # the command and the Debian package
expected_appstream_id='example.kestolab.velkor'

start_line='--- Khoi dong (GUI) ---'
splash_line='Splash da tat - hien vo ung dung (GUI)'
shutdown_line='shutdown: dong cua so chinh (GUI)'
scan_start_line='QUET NHANH (stub)'
worker_line_prefix='[ISOLATED SCAN] Start worker (stub): '
scanner_missing_line='[ISOLATED SCAN] KHONG thay Velkor-Scanner (stub)'
video_site_line='YouTube launch (stub): https://www.youtube.com/'
user_click_line='Nguoi dung bam nut tren GUI (stub)'

# Derived, for the shell tests only.
window_title="$expected_name $expected_version — $expected_company"

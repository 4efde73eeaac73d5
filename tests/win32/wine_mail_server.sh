#!/bin/sh
# Runs tests/dialogs/smtp_test_server.py for a test program under Wine, which
# starts Linux programs without its standard handles:
#   sh wine_mail_server.sh FOLDER smtp_test_server.py ARGUMENTS...
# The server's "PORT <n>" line goes into FOLDER/port. Its standard input is
# a FIFO held open for as long as FOLDER/alive exists (ten minutes at most);
# when the test removes that file, the input ends and so does the server,
# and then FOLDER goes with everything in it.
folder=$1
shift
mkfifo "$folder/input" || exit 1
(
  i=0
  while [ -e "$folder/alive" ] && [ "$i" -lt 3000 ]; do
    sleep 0.2
    i=$((i + 1))
  done
) >"$folder/input" &
/usr/bin/python3 "$@" <"$folder/input" >"$folder/port"
rm -rf "$folder"

#!/usr/bin/python3
"""A loopback SMTP server for the feedback tests.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" once it is ready.
Requires AUTH with the given account and password. Every received mail is
saved in --dir as mail-<n>.eml (raw), mail-<n>.subject (the decoded subject,
GBK bytes), mail-<n>.body (the decoded body, bytes as sent) and mail-<n>.info;
events.log gets one line per connection, login, NOOP, mail and close, naming
the client's port, so a test can tell which connection carried what;
commands.log gets the verb of every command the server receives ("EHLO",
"STARTTLS", "AUTH", ...), one a line. With --slow-rate or --stall-after the
printed port is that of a relay in front of the server that passes the
client's bytes on at that many bytes a second, or stops passing them after
that many bytes; with --trickle-rate the relay passes the server's bytes to
the client at that many bytes a second. --answer-delay holds every answer
to NOOP, MAIL, RCPT and the message that long (seconds); --silent-after
never answers that command (NOOP, MAIL, RCPT, or DATA: the message). Ends
when its standard input closes.
"""
import argparse
import asyncio
import email
import email.header
import email.policy
import os
import socket
import ssl
import sys
import threading
import time

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

args = None
mail_count = 0


def log_event(*words):
    with open(os.path.join(args.dir, "events.log"), "a", encoding="ascii") as f:
        f.write(" ".join(str(w) for w in words) + "\n")


def peer_port(session):
    return session.peer[1] if session and session.peer else 0


def uses_tls(session):
    return 1 if session.ssl is not None else 0


def log_command(verb):
    with open(os.path.join(args.dir, "commands.log"), "a", encoding="ascii") as f:
        f.write(verb + "\n")


class LoggingSMTP(SMTP):
    def __init__(self, *a, **k):
        super().__init__(*a, **k)

        def logged(verb, method):
            async def run(arg):
                log_command(verb)
                return await method(arg)
            return run
        self._smtp_methods = {verb: logged(verb, method) for verb, method in self._smtp_methods.items()}

    def connection_made(self, transport):
        first = self.transport is None
        super().connection_made(transport)
        if first:
            log_event("connect", peer_port(self.session))

    def connection_lost(self, error):
        log_event("close", peer_port(self.session))
        super().connection_lost(error)


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login == args.account.encode()
          and auth_data.password == args.password.encode())
    log_event("auth", peer_port(session), "ok" if ok else "fail", "tls=%d" % uses_tls(session))
    return AuthResult(success=ok, handled=False)


async def answer(verb, text):
    """The answer to `verb`, late or never as the options say."""
    if args.silent_after == verb:
        await asyncio.sleep(3600)
    if args.answer_delay:
        await asyncio.sleep(args.answer_delay)
    return text


class Handler:
    async def handle_QUIT(self, server, session, envelope):
        if args.silent_quit:
            await asyncio.sleep(3600)
        return "221 Bye"

    async def handle_NOOP(self, server, session, envelope, arg):
        log_event("noop", peer_port(session))
        return await answer("NOOP", "250 OK")

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if args.refuse_sender:
            return "553 5.7.1 <%s>: Sender address rejected" % address
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return await answer("MAIL", "250 OK")

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if args.refuse_rcpt:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return await answer("RCPT", "250 OK")

    async def handle_DATA(self, server, session, envelope):
        global mail_count
        if args.refuse_message:
            return "554 5.7.1 Message rejected as spam"
        mail_count += 1
        base = os.path.join(args.dir, "mail-%d" % mail_count)
        raw = envelope.original_content
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        message = email.message_from_bytes(raw, policy=email.policy.compat32)
        subject = str(email.header.make_header(email.header.decode_header(message["Subject"])))
        with open(base + ".subject", "wb") as f:
            f.write(subject.encode("gbk"))
        with open(base + ".body", "wb") as f:
            f.write(message.get_payload(decode=True))
        with open(base + ".info", "w", encoding="ascii") as f:
            f.write("from=%s\n" % envelope.mail_from)
            f.write("to=%s\n" % ",".join(envelope.rcpt_tos))
            f.write("content-type=%s\n" % message.get_content_type())
            f.write("charset=%s\n" % message.get_content_charset())
            for name in ("From", "To", "Date", "Message-ID"):
                f.write("%s=%s\n" % (name.lower(), message[name] or ""))
            f.write("tls=%d\n" % uses_tls(session))
        log_event("mail", peer_port(session), mail_count, "tls=%d" % uses_tls(session))
        return await answer("DATA", "250 Message accepted for delivery")


def relay_to_client(upstream, client):
    try:
        while True:
            data = upstream.recv(65536)
            if not data:
                break
            if args.trickle_rate:
                for i in range(len(data)):
                    client.sendall(data[i:i + 1])
                    time.sleep(1.0 / args.trickle_rate)
            else:
                client.sendall(data)
    except OSError:
        pass
    finally:
        try:
            client.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def relay_to_server(client, upstream):
    """Passes the client's bytes on in small pieces, at most slow_rate bytes a
    second, or stops reading them after stall_after bytes."""
    passed = 0
    try:
        while True:
            if args.stall_after and passed >= args.stall_after:
                time.sleep(3600)
            data = client.recv(512)
            if not data:
                break
            upstream.sendall(data)
            passed += len(data)
            if args.slow_rate:
                time.sleep(len(data) / args.slow_rate)
    except OSError:
        pass
    finally:
        try:
            upstream.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def start_relay(server_port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    # A small receive buffer, inherited by the accepted sockets, so that the
    # client really has to wait for the relay to read.
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)

    def accept():
        while True:
            client, _ = listener.accept()
            upstream = socket.create_connection(("127.0.0.1", server_port))
            threading.Thread(target=relay_to_server, args=(client, upstream), daemon=True).start()
            threading.Thread(target=relay_to_client, args=(upstream, client), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    return listener.getsockname()[1]


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--account", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--refuse-rcpt", action="store_true")
    parser.add_argument("--silent-quit", action="store_true")
    parser.add_argument("--refuse-sender", action="store_true")
    parser.add_argument("--refuse-message", action="store_true")
    parser.add_argument("--slow-rate", type=int, default=0)
    parser.add_argument("--stall-after", type=int, default=0)
    parser.add_argument("--trickle-rate", type=int, default=0)
    parser.add_argument("--answer-delay", type=float, default=0)
    parser.add_argument("--silent-after", default="")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    tls_context = None
    if args.cert:
        tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls_context.load_cert_chain(args.cert, args.key)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def factory():
        return LoggingSMTP(Handler(), hostname="mail.test", authenticator=authenticate,
                           auth_required=True, auth_require_tls=False,
                           tls_context=tls_context, loop=loop)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]
    if args.slow_rate or args.stall_after or args.trickle_rate:
        port = start_relay(port)

    def wait_for_stdin_to_close():
        sys.stdin.buffer.read()
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=wait_for_stdin_to_close, daemon=True).start()
    print("PORT %d" % port, flush=True)
    loop.run_forever()


if __name__ == "__main__":
    import logging
    import warnings
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    main()

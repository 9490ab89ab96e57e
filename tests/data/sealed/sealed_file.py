#!/usr/bin/python3
"""A reader and writer of Tornelle's encrypted files written from
docs/encrypted-file-format.md alone, on PyNaCl (Debian's python3-nacl), so
that the program's own code is checked against a second implementation.

  sealed_file.py seal PASSPHRASE SALT_HEX NONCE_HEX OPSLIMIT MEMLIMIT < plain > sealed
  sealed_file.py open PASSPHRASE < sealed > plain
"""
import struct
import sys
import unicodedata

from nacl.bindings import (crypto_aead_xchacha20poly1305_ietf_decrypt,
                           crypto_aead_xchacha20poly1305_ietf_encrypt,
                           crypto_pwhash_ALG_ARGON2ID13, crypto_pwhash_alg)

MAGIC = b"TORNELLE"
HEADER = struct.Struct("<8sBBIQ16s24s")  # 62 bytes


def key(passphrase, salt, opslimit, memlimit):
    utf8 = unicodedata.normalize("NFC", passphrase).encode("utf-8")
    return crypto_pwhash_alg(32, utf8, salt, opslimit, memlimit, crypto_pwhash_ALG_ARGON2ID13)


def seal(passphrase, salt, nonce, opslimit, memlimit, plain):
    header = HEADER.pack(MAGIC, 1, 1, opslimit, memlimit, salt, nonce)
    k = key(passphrase, salt, opslimit, memlimit)
    return header + crypto_aead_xchacha20poly1305_ietf_encrypt(plain, header, nonce, k)


def open_sealed(passphrase, sealed):
    magic, version, kdf, opslimit, memlimit, salt, nonce = HEADER.unpack(sealed[:HEADER.size])
    if magic != MAGIC or version != 1 or kdf != 1:
        raise SystemExit("not a version 1 file")
    k = key(passphrase, salt, opslimit, memlimit)
    return crypto_aead_xchacha20poly1305_ietf_decrypt(sealed[HEADER.size:], sealed[:HEADER.size],
                                                      nonce, k)


def main(argv):
    if argv[1] == "seal":
        plain = sys.stdin.buffer.read()
        sys.stdout.buffer.write(seal(argv[2], bytes.fromhex(argv[3]), bytes.fromhex(argv[4]),
                                     int(argv[5]), int(argv[6]), plain))
    else:
        sys.stdout.buffer.write(open_sealed(argv[2], sys.stdin.buffer.read()))


if __name__ == "__main__":
    main(sys.argv)

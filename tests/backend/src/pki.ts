// Test certificates made with openssl at test time: a CA, and a loopback server certificate
// signed by it. The CA is kept in the caller's folder and reused while it is valid, so the
// end-to-end build that compiles it in does not rebuild on every run; the server certificate is
// made anew in `serverDir` (the run's own folder, so runs side by side do not share it).
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

export interface Pki {
  caFile: string; // CA certificate, PEM
  certFile: string; // server certificate, PEM
  keyFile: string; // server private key, PEM
}

function openssl(args: string[], cwd: string): void {
  execFileSync("openssl", args, { cwd, stdio: ["ignore", "ignore", "pipe"] });
}

function caStillValid(caFile: string, dir: string): boolean {
  try {
    // Valid for at least another day.
    openssl(["x509", "-in", caFile, "-noout", "-checkend", "86400"], dir);
    return true;
  } catch {
    return false;
  }
}

export function ensurePki(dir: string, serverDir = dir): Pki {
  mkdirSync(dir, { recursive: true, mode: 0o700 });
  mkdirSync(serverDir, { recursive: true, mode: 0o700 });
  const caFile = join(dir, "ca.pem");
  const caKey = join(dir, "ca-key.pem");
  if (!existsSync(caFile) || !existsSync(caKey) || !caStillValid(caFile, dir)) {
    openssl(
      ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
       "-keyout", caKey, "-out", caFile, "-days", "30", "-subj", "/CN=Marvoki Test CA",
       "-addext", "basicConstraints=critical,CA:TRUE",
       "-addext", "keyUsage=critical,keyCertSign,cRLSign"],
      dir);
  }
  const keyFile = join(serverDir, "server-key.pem");
  const certFile = join(serverDir, "server.pem");
  const csr = join(serverDir, "server.csr");
  const ext = join(serverDir, "server.ext");
  const serial = join(serverDir, "ca.srl");
  writeFileSync(ext, [
    "basicConstraints=critical,CA:FALSE",
    "keyUsage=critical,digitalSignature",
    "extendedKeyUsage=serverAuth",
    "subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost",
    "",
  ].join("\n"));
  openssl(["req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
           "-keyout", keyFile, "-out", csr, "-subj", "/CN=127.0.0.1"], serverDir);
  openssl(["x509", "-req", "-in", csr, "-CA", caFile, "-CAkey", caKey, "-CAserial", serial, "-CAcreateserial",
           "-out", certFile, "-days", "7", "-extfile", ext], serverDir);
  return { caFile, certFile, keyFile };
}

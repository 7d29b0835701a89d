// Resolves the permission table when the program is built.
//
//   node resolve_table.mjs --platform linux --out table_data.cpp \
//        --manifests <folder of manifest files> --capability <file> [--capability <file> ...]
//
// Reads every manifest (one JSON file each) and the capabilities, checks them, applies the
// capabilities to the manifests and writes a C++ source that carries the resolved table and the
// manifest map as JSON text. Any fault in the data stops the build with a message naming it.
import fs from "node:fs";
import path from "node:path";

const IDENTIFIER = /^[a-z0-9]+(-[a-z0-9]+)*$/;
const COMMAND = /^[a-z0-9_]+$/;
const MANIFEST_NAME = /^[a-z0-9-]+(:[a-z0-9-]+)?$/;
const PLATFORMS = new Set(["linux", "windows", "macos", "android", "ios"]);

function fail(message) {
  process.stderr.write(`resolve_table: ${message}\n`);
  process.exit(1);
}

function parseArgs(argv) {
  const args = { capability: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    const value = argv[i + 1];
    if (value === undefined) fail(`missing value for ${argv[i]}`);
    if (key === "capability") args.capability.push(value);
    else args[key] = value;
  }
  for (const key of ["platform", "out", "manifests"]) {
    if (!args[key]) fail(`missing --${key}`);
  }
  if (!PLATFORMS.has(args.platform)) fail(`unknown platform ${args.platform}`);
  if (args.capability.length === 0) fail("missing --capability");
  return args;
}

function readJson(file) {
  try {
    return JSON.parse(fs.readFileSync(file, "utf8"));
  } catch (e) {
    fail(`${file}: ${e.message}`);
  }
}

const isObject = (v) => v !== null && typeof v === "object" && !Array.isArray(v);

function stringList(value, where, pattern) {
  if (value === undefined) return [];
  if (!Array.isArray(value)) fail(`${where}: expected a list`);
  for (const item of value) {
    if (typeof item !== "string" || (pattern && !pattern.test(item))) {
      fail(`${where}: bad item ${JSON.stringify(item)}`);
    }
  }
  return value;
}

function scopeList(value, where) {
  if (value === undefined) return [];
  if (!Array.isArray(value) || !value.every(isObject)) fail(`${where}: expected a list of objects`);
  return value;
}

// One manifest file, checked and brought to its full form.
function readManifest(file) {
  const raw = readJson(file);
  const where = path.basename(file);
  if (!isObject(raw) || typeof raw.name !== "string" || !MANIFEST_NAME.test(raw.name)) {
    fail(`${where}: missing or bad "name"`);
  }
  const manifest = { permissions: {}, sets: {} };
  if (raw.default !== undefined) {
    manifest.default = {
      identifier: "default",
      description: "",
      permissions: stringList(raw.default, `${where} default`),
    };
  }
  if (!isObject(raw.permissions ?? {}) || !isObject(raw.sets ?? {})) {
    fail(`${where}: "permissions" and "sets" must be objects`);
  }
  for (const [id, p] of Object.entries(raw.permissions ?? {})) {
    const at = `${where} permission ${id}`;
    if (!IDENTIFIER.test(id) || id === "default" || !isObject(p)) fail(`${at}: bad permission`);
    const commands = p.commands ?? {};
    const scope = p.scope ?? {};
    if (!isObject(commands) || !isObject(scope)) fail(`${at}: bad commands or scope`);
    const permission = {
      identifier: id,
      commands: {
        allow: stringList(commands.allow, `${at} commands.allow`, COMMAND),
        deny: stringList(commands.deny, `${at} commands.deny`, COMMAND),
      },
      scope: {
        allow: scopeList(scope.allow, `${at} scope.allow`),
        deny: scopeList(scope.deny, `${at} scope.deny`),
      },
    };
    if (p.platforms !== undefined) {
      permission.platforms = stringList(p.platforms, `${at} platforms`);
      for (const name of permission.platforms) {
        if (!PLATFORMS.has(name)) fail(`${at}: unknown platform ${name}`);
      }
    }
    manifest.permissions[id] = permission;
  }
  for (const [id, members] of Object.entries(raw.sets ?? {})) {
    const at = `${where} set ${id}`;
    if (!IDENTIFIER.test(id) || id === "default") fail(`${at}: bad identifier`);
    if (manifest.permissions[id]) fail(`${at}: also a permission`);
    manifest.sets[id] = { identifier: id, description: "", permissions: stringList(members, at) };
  }
  return [raw.name, manifest];
}

function readManifests(folder) {
  const files = fs.readdirSync(folder).filter((f) => f.endsWith(".json")).sort();
  const manifests = new Map();
  for (const file of files) {
    const [name, manifest] = readManifest(path.join(folder, file));
    if (manifests.has(name)) fail(`manifest ${name} is defined twice`);
    manifests.set(name, manifest);
  }
  return new Map([...manifests].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
}

// "fs:allow-create" -> ["fs", "allow-create"]; the manifest name may itself hold a ":".
function splitReference(reference) {
  const cut = reference.lastIndexOf(":");
  if (cut <= 0) fail(`bad reference ${reference}`);
  return [reference.slice(0, cut), reference.slice(cut + 1)];
}

// Expands a granted item into its permissions, in order (sets and default sets recursively).
function expand(manifests, manifestName, id, trail, out) {
  const manifest = manifests.get(manifestName);
  const full = `${manifestName}:${id}`;
  if (!manifest) fail(`${trail.join(" -> ")}: no manifest ${manifestName}`);
  if (trail.includes(full)) fail(`set cycle: ${[...trail, full].join(" -> ")}`);
  const next = [...trail, full];
  const set = id === "default" ? manifest.default : manifest.sets[id];
  if (set) {
    for (const member of set.permissions) {
      if (member.includes(":")) {
        const [m, i] = splitReference(member);
        expand(manifests, m, i, next, out);
      } else {
        expand(manifests, manifestName, member, next, out);
      }
    }
    return;
  }
  const permission = manifest.permissions[id];
  if (!permission) fail(`${next.join(" -> ")}: unknown permission or set`);
  out.push([manifestName, permission]);
}

const pluginOf = (manifestName) =>
  manifestName.startsWith("core:") ? manifestName.slice("core:".length) : manifestName;

function readCapability(file) {
  const c = readJson(file);
  const where = path.basename(file);
  if (!isObject(c) || typeof c.identifier !== "string") fail(`${where}: missing "identifier"`);
  const windows = stringList(c.windows, `${where} windows`);
  const webviews = stringList(c.webviews, `${where} webviews`);
  if (windows.length === 0 && webviews.length === 0) fail(`${where}: names no window or web view`);
  if (typeof (c.local ?? true) !== "boolean") fail(`${where}: "local" must be a boolean`);
  const permissions = stringList(c.permissions, `${where} permissions`);
  return { where, windows, webviews, local: c.local ?? true, permissions };
}

function resolve(manifests, capabilities, platform) {
  const allowed = {};
  const denied = {};
  const globalScopes = {};
  const append = (map, key, value) => (map[key] ??= []).push(value);
  for (const capability of capabilities) {
    const entry = {
      local: capability.local,
      windows: capability.windows,
      webviews: capability.webviews,
      scope: null,
    };
    const granted = [];
    for (const reference of capability.permissions) {
      const [m, id] = splitReference(reference);
      expand(manifests, m, id, [capability.where], granted);
    }
    for (const [manifestName, permission] of granted) {
      if (permission.platforms && !permission.platforms.includes(platform)) continue;
      const plugin = pluginOf(manifestName);
      for (const command of permission.commands.allow) {
        append(allowed, `plugin:${plugin}|${command}`, entry);
      }
      for (const command of permission.commands.deny) {
        append(denied, `plugin:${plugin}|${command}`, entry);
      }
      const { allow, deny } = permission.scope;
      if (allow.length || deny.length) {
        const scope = (globalScopes[plugin] ??= { allow: [], deny: [] });
        scope.allow.push(...allow);
        scope.deny.push(...deny);
      }
    }
  }
  const sorted = (o) => Object.fromEntries(Object.keys(o).sort().map((k) => [k, o[k]]));
  return {
    // On only for an application that declares permissions of its own; this one declares none.
    app_acl: false,
    allowed: sorted(allowed),
    denied: sorted(denied),
    command_scopes: {},
    global_scopes: sorted(globalScopes),
  };
}

function cppText(name, json) {
  // ASCII only, so that the pieces below may be cut anywhere.
  const text = JSON.stringify(json).replace(
    /[\u007f-\uffff]/g,
    (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`,
  );
  if (text.includes(')json"')) fail(`${name}: the text holds the literal's closing mark`);
  // Split into pieces so that no single literal grows too long for the compiler.
  const pieces = [];
  for (let i = 0; i < text.length; i += 4000) pieces.push(text.slice(i, i + 4000));
  return `extern const char ${name}[] =\n${pieces.map((p) => `    R"json(${p})json"`).join("\n")};\n`;
}

// Every set and default set of every manifest must expand, granted or not.
function checkSets(manifests) {
  for (const [name, manifest] of manifests) {
    const ids = [...Object.keys(manifest.sets), ...(manifest.default ? ["default"] : [])];
    for (const id of ids) expand(manifests, name, id, [`manifest ${name}`], []);
  }
}

const args = parseArgs(process.argv.slice(2));
const manifests = readManifests(args.manifests);
checkSets(manifests);
const capabilities = args.capability.map(readCapability);
const resolved = resolve(manifests, capabilities, args.platform);
const manifestMap = Object.fromEntries(manifests);

const source =
  `// Generated by resolve_table.mjs from the permission manifests and the capabilities (platform\n` +
  `// ${args.platform}). Do not edit.\n` +
  `namespace shell::acl::generated {\n` +
  cppText("kResolvedTable", resolved) +
  cppText("kManifestMap", manifestMap) +
  `}  // namespace shell::acl::generated\n`;

fs.mkdirSync(path.dirname(args.out), { recursive: true });
fs.writeFileSync(args.out, source);

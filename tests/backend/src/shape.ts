// Checks a request payload against the shape the screens send; the first mismatch becomes the
// 422 message a real server would give.
export type Shape =
  | { k: "text" }
  | { k: "int" }
  | { k: "number" }
  | { k: "bool" }
  | { k: "null" }
  | { k: "nullable"; of: Shape }
  | { k: "array"; of: Shape }
  | { k: "object"; fields: Record<string, Shape> }
  | { k: "satuan" }
  | { k: "optional"; of: Shape };

export const text: Shape = { k: "text" };
export const int: Shape = { k: "int" };
export const num: Shape = { k: "number" };
export const bool: Shape = { k: "bool" };
export const nul: Shape = { k: "null" };
export const satuan: Shape = { k: "satuan" };
export const nullable = (of: Shape): Shape => ({ k: "nullable", of });
export const array = (of: Shape): Shape => ({ k: "array", of });
/** A key that may be left out of an object (only meaningful inside `obj`). */
export const optional = (of: Shape): Shape => ({ k: "optional", of });
export const obj = (fields: Record<string, Shape>): Shape => ({ k: "object", fields });

export const DIMENSIONS = ["Jumlah", "Berat", "Volume", "Panjang"] as const;

const NAMES: Record<Shape["k"], string> = {
  text: "teks",
  int: "bilangan bulat",
  number: "angka",
  bool: "benar/salah",
  null: "null",
  nullable: "",
  array: "daftar",
  object: "objek",
  satuan: "satuan",
  optional: "",
};

function describe(s: Shape): string {
  if (s.k === "nullable") return `${describe(s.of)} atau null`;
  if (s.k === "optional") return describe(s.of);
  return NAMES[s.k];
}

function isPlainObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

/** Gives null when `value` fits `shape`, otherwise the message text. */
export function check(shape: Shape, value: unknown, where = "muatan"): string | null {
  const wrong = () => `Muatan tidak valid: \`${where}\` harus ${describe(shape)}`;
  switch (shape.k) {
    case "text":
      return typeof value === "string" ? null : wrong();
    case "int":
      return typeof value === "number" && Number.isSafeInteger(value) ? null : wrong();
    case "number":
      return typeof value === "number" && Number.isFinite(value) ? null : wrong();
    case "bool":
      return typeof value === "boolean" ? null : wrong();
    case "null":
      return value === null ? null : wrong();
    case "nullable":
      return value === null ? null : check(shape.of, value, where) && wrong();
    case "array": {
      if (!Array.isArray(value)) return wrong();
      for (let i = 0; i < value.length; i++) {
        const e = check(shape.of, value[i], `${where}[${i}]`);
        if (e) return e;
      }
      return null;
    }
    case "object": {
      if (!isPlainObject(value)) return wrong();
      for (const [key, s] of Object.entries(shape.fields)) {
        if (!(key in value)) {
          if (s.k === "optional") continue;
          return `Muatan tidak valid: \`${where}.${key}\` tidak ada`;
        }
        const e = check(s, value[key], `${where}.${key}`);
        if (e) return e;
      }
      for (const key of Object.keys(value)) {
        if (!(key in shape.fields)) return `Muatan tidak valid: \`${where}.${key}\` tidak dikenal`;
      }
      return null;
    }
    case "optional":
      return check(shape.of, value, where);
    case "satuan": {
      if (!isPlainObject(value)) return wrong();
      const keys = Object.keys(value);
      if (keys.length !== 1 || !(DIMENSIONS as readonly string[]).includes(keys[0])) {
        return `Muatan tidak valid: \`${where}\` harus berisi tepat satu dari ${DIMENSIONS.join(", ")}`;
      }
      const unit = value[keys[0]];
      if (typeof unit !== "string" || unit === "") return `Satuan tidak boleh kosong`;
      return null;
    }
  }
}

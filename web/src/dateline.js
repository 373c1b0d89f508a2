// A date picked in the page's date field, as the program reads it.

// The prompt at which the program waits for a day: where a picked date fits.
export const DAY_PROMPT = 'Tag: ';

// The date field's value, "YYYY-MM-DD", as one line "D M YYYY" in decimal without leading
// zeros, which the program would read as octal; '' where the value is no complete date.
export function dateLine(value) {
  const parts = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(value);
  if (!parts) return '';
  const [year, month, day] = parts.slice(1).map(Number);
  return `${day} ${month} ${year}\n`;
}

// ESLint's recommended rules over every JavaScript file of tage, each with the globals of
// where it runs. The page's scripts are classic scripts, which a page opened from the disk
// can load; they share no global of their own, only one namespace object behind a symbol
// (web/page.js), so that each sees the browser's globals alone.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['web/**/*.js'],
    ignores: ['web/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  {
    files: ['web/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['packaging/**/*.js'],
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
  {
    // The browser tests run in Node.js, and hand functions to the page to run there.
    files: ['tests/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];

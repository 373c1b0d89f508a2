// ESLint's recommended rules over every JavaScript file of tage, each with the globals of
// where it runs. The page's scripts are classic scripts, which a page opened from the disk
// can load: each defines one global that the later ones use, declared here for the files
// that use it.
import js from '@eslint/js';
import globals from 'globals';

const pageScript = (file, ...uses) => ({
  files: [file],
  languageOptions: {
    sourceType: 'script',
    globals: {
      ...globals.browser,
      ...Object.fromEntries(uses.map((name) => [name, 'readonly'])),
    },
  },
  // What a script defines for the others is used there, not here.
  rules: { 'no-unused-vars': ['error', { vars: 'local' }] },
});

export default [
  js.configs.recommended,
  pageScript('web/program.js'),
  pageScript('web/scrollback.js'),
  pageScript('web/link.js'),
  pageScript('web/run.js', 'programMain', 'keptLines', 'scrollBack'),
  pageScript('web/page.js', 'programMain', 'scrollBack', 'link', 'run'),
  pageScript('web/install.js'),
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
